// The frame's drawing pass over the scene trees.
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"
#include "engine/render/HitTest.h"
#include "engine/render/Screen.h"

namespace engine {
Renderer::Renderer(Window& window, Engine& engine)
    : window_(window), engine_(engine), pictures_(window.sdlRenderer()), texts_(window.sdlRenderer()) {
    installHitTester(engine_);
}

Renderer::~Renderer() { engine_.setHitTester(nullptr); }

void Renderer::render() {
    screen::setSize(window_.pixelSize());
    view_ = mainView();
    SDL_Renderer* sdl = window_.sdlRenderer();
    if (!sdl) return;
    pictures_.beginFrame();
    texts_.beginFrame();
    clearToFirstCamera(sdl);
    forEachRootInDrawOrder(engine_, [&](GameObject& root, const View& view) {
        DrawContext context(sdl, view, pictures_, texts_);
        auto draw = [&](GameObject& object) {
            for (const auto& c : object.components())
                if (const auto* drawable = dynamic_cast<const Drawable*>(c.get()); drawable && c->enabled()) drawable->draw(context);
        };
        visitInDrawOrder(root, draw);
    });
}

void Renderer::clearToFirstCamera(SDL_Renderer* sdl) {
    const Camera* camera = Camera::main();
    DrawContext context(sdl, view_, pictures_, texts_);
    context.clear(camera ? camera->background : Color{0, 0, 0, 1});
    if (camera && !camera->backgroundPicture.empty()) context.coverWindow(camera->backgroundPicture);
}

GameObject* Renderer::hitTest(Vec2 px) const { return hitTestScreen(engine_, px); }

}  // namespace engine
