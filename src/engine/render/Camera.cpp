// Camera mapping between world units and window pixels.
#include "engine/render/Camera.h"

#include "engine/render/Canvas.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
// Half the height of a canvas on the current screen: the given one, else the first active canvas, else a default.
float canvasHalfHeight(const Canvas* own = nullptr) {
    const Canvas* canvas = own ? own : Engine::exists() ? Engine::current().findComponent<Canvas>() : nullptr;
    // The height follows the window's shape: a 1080 x 1920 reference in a 1080 x 2400 window has
    // scale 1, so the half height is 1200, not 960.
    return canvasSize(canvas ? canvas->referenceSize : Canvas::kDefaultReference, screen::size()).y / 2;
}

// The scale is window pixels per world unit: 1920 pixels over a half height of 960 gives 1. A half
// height of zero or less also gives 1, which avoids dividing by zero.
View viewOf(Vec2 center, float halfHeight) {
    const Vec2 px = screen::size();
    return {px, center, halfHeight > 0 ? px.y / (2 * halfHeight) : 1};
}
}  // namespace

Camera* Camera::primary() {
    if (!Engine::exists()) return nullptr;
    Camera* first = nullptr;
    for (const auto& scene : Engine::current().scenes())
        for (const auto& root : scene->roots()) {
            std::vector<Camera*> found;
            root->collectInSubtree(found, false);
            for (Camera* c : found) {
                if (!c->enabled() || c->destroyRequested()) continue;
                // Returning at once makes the earliest primary camera in scene and root order win;
                // the fallback counts only after every scene has been searched.
                if (c->isPrimary) return c;
                if (!first) first = c;
            }
        }
    return first;
}

float Camera::halfHeight() const { return fitCanvas ? canvasHalfHeight(sceneObject()->get<Canvas>()) : size; }

View Camera::view() const {
    const Vec3 p = sceneObject()->worldPosition();
    return viewOf({p.x, p.y}, halfHeight());
}

Vec3 Camera::screenToWorld(Vec2 px) const { return view().toWorld(px, sceneObject()->worldPosition().z); }

Vec2 Camera::worldToScreen(Vec3 world) const { return view().toScreen(world); }

// Takes the first enabled camera in root order, whether or not it is marked primary.
const Camera* firstCameraOf(const Scene& scene) {
    for (const auto& root : scene.roots()) {
        std::vector<Camera*> found;
        root->collectInSubtree(found, false);
        for (const Camera* c : found)
            if (c->enabled()) return c;
    }
    return nullptr;
}

// Looks only at the root object itself, so a backdrop camera deeper in the tree does not count.
bool isBackdropRoot(const SceneObject& root) {
    const Camera* camera = root.get<Camera>();
    return camera && camera->enabled() && camera->backdrop;
}

// The root's own enabled camera goes before sceneCamera, which may be null; the main view then
// stands in.
View viewOfRoot(const SceneObject& root, const Camera* sceneCamera) {
    const Camera* own = root.get<Camera>();
    const Camera* camera = own && own->enabled() ? own : sceneCamera;
    return camera ? camera->view() : mainView();
}

View mainView() {
    const Camera* camera = Camera::primary();
    return camera ? camera->view() : viewOf({}, canvasHalfHeight());
}

}  // namespace engine
