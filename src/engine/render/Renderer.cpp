// The frame's drawing pass over the scene trees.
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"
#include "engine/render/HitTest.h"
#include "engine/render/Screen.h"

namespace engine {
// Records each frame as a draw list and repaints only when that list differs from the one last
// shown, or when forced. Recording clears to the primary camera's background, then walks the roots
// and their objects in draw order. The hit tester is installed in the engine for this object's
// lifetime, so the engine must outlive it.
Renderer::Renderer(Window& window, Engine& engine)
    : window_(window),
      engine_(engine),
      pictures_(window.sdlRenderer()),
      texts_(window.sdlRenderer()),
      bakes_(window.sdlRenderer()),
      layers_(window.sdlRenderer()) {
    installHitTester(engine_);
}

Renderer::~Renderer() { engine_.setHitTester(nullptr); }

bool Renderer::render(bool force) {
    const Vec2 size = window_.pixelSize();
    // Set before the view is taken and anything is recorded, so the whole frame uses the current
    // window size.
    screen::setSize(size);
    view_ = mainView();
    SDL_Renderer* sdl = window_.sdlRenderer();
    if (!sdl) return false;
    // Counted even when nothing is repainted, since Pictures needs consecutive frames to see a
    // drawn size settle.
    pictures_.beginFrame();
    texts_.beginFrame();
    DrawList frame;
    record(frame);
    bakes_.apply(frame);
    if (!force && frame.sameAs(shown_)) return false;
    layers_.draw(frame, size);
    shown_ = std::move(frame);
    return true;
}

void Renderer::invalidate() {
    // An emptied list makes the next frame with any content compare as different.
    shown_ = DrawList{};
    layers_.invalidate();
}

void Renderer::record(DrawList& list) {
    clearToFirstCamera(list);
    forEachRootInDrawOrder(engine_, [&](SceneObject& root, const View& view) {
        DrawContext context(list, view, pictures_, texts_);
        auto draw = [&](SceneObject& object) {
            for (const auto& c : object.components())
                if (const Drawable* drawable = c->drawable(); drawable && c->enabled()) drawable->draw(context);
        };
        visitInDrawOrder(root, draw);
    });
}

void Renderer::clearToFirstCamera(DrawList& list) {
    const Camera* camera = Camera::primary();
    DrawContext context(list, view_, pictures_, texts_);
    context.clear(camera ? camera->background : Color{0, 0, 0, 1});
    if (camera && !camera->backgroundPicture.empty()) context.coverWindow(camera->backgroundPicture);
}

SceneObject* Renderer::hitTest(Vec2 px) const { return hitTestScreen(engine_, px); }

}  // namespace engine
