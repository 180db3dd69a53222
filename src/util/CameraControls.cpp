// Drag-to-pan camera inside a map rectangle.
#include "util/CameraControls.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"

using engine::Vec3;

namespace {
// Raises a value below the minimum to it, else lowers a value above the maximum to that: when the range is empty
// (minimum above maximum) the minimum wins below it and the maximum everywhere else.
float clampedTo(float v, float low, float high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
}
}  // namespace

Bounds Bounds::between(Vec3 a, Vec3 b) {
    return {(a + b) * 0.5f, {std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2, std::fabs(b.z - a.z) / 2}};
}

void CameraControls::onCreated() {
    if (auto* camera = sceneObject()->get<engine::Camera>())
        camera->isPrimary = true;
    else
        engine::log::warn("CameraControls: \"" + sceneObject()->name + "\" has no camera to make the main camera");
}

void CameraControls::onFirstFrame() {
    engine::SceneObject* self = sceneObject();
    if (!(defaultPosition == Vec3{})) self->setWorldPosition({defaultPosition.x, defaultPosition.y, self->worldPosition().z});
    mapX = bounds.size().x;
    mapY = bounds.size().y;
    bounds = Bounds::between({sizeX.x, sizeX.y, 0}, {sizeY.x, sizeY.y, 0});
    const engine::Camera* camera = engine::Camera::primary();
    const engine::Vec2 screen = engine::screen::size();
    vertExtent = camera ? camera->halfHeight() : 0;
    horzExtent = screen.y > 0 ? vertExtent * screen.x / screen.y : 0;
    const Vec3 c = bounds.center;
    minX = horzExtent - mapX / 2 + c.x;
    maxX = mapX / 2 + c.x - horzExtent;
    minY = vertExtent - mapY / 2 + c.y;
    maxY = mapY / 2 + c.y - vertExtent;
}

void CameraControls::onFrame() {
    DragCam();
    clampPosition();
}

void CameraControls::DragCam() {
    auto& e = engine::Engine::current();
    const auto& touches = e.input().touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Moved) return;
    const engine::Vec2 d = touches.front().deltaPosition;
    touchPos = {d.x, -d.y, 0};  // window pixels run downward; the world's y runs up
    switch (dragAxes) {
        case DragAxes::XY: moveDir = {touchPos.x, touchPos.y, 0}; break;
        case DragAxes::X: moveDir = {touchPos.x, 0, 0}; break;
        case DragAxes::y: moveDir = {0, touchPos.y, 0}; break;
    }
    engine::SceneObject* self = sceneObject();
    self->setWorldPosition(self->worldPosition() - moveDir * (dragSpeed * e.clock().frameSeconds));
}

void CameraControls::clampPosition() {
    engine::SceneObject* self = sceneObject();
    const Vec3 p = self->worldPosition();
    self->setWorldPosition({clampedTo(p.x, minX, maxX), clampedTo(p.y, minY, maxY), p.z});
}
