// UI rectangle layout: sizes from anchors, anchor reference points, corners and world rectangles.
#include "engine/ui/LayoutBox.h"

#include "engine/render/Bounds.h"
#include "engine/render/Canvas.h"

namespace engine {

// Looks for a LayoutBox first, whose size() in turn calls this on the parent, so a nested box
// climbs until it meets a canvas, an object with neither component or the top of the tree. Nothing
// is cached, so a changed ancestor shows in the next call.
Vec2 rectSize(const SceneObject& object) {
    if (const auto* rect = object.get<LayoutBox>()) return rect->size();
    if (const auto* canvas = object.get<Canvas>()) return canvas->size();
    return {};
}

Vec2 rectPivot(const SceneObject& object) {
    const auto* rect = object.get<LayoutBox>();
    return rect ? rect->pivot : Vec2{0.5f, 0.5f};
}

bool underCanvas(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->get<Canvas>()) return true;
    return false;
}

std::optional<Rect> uiWorldRect(const SceneObject& object) {
    if (!object.get<LayoutBox>() && !object.get<Canvas>()) return std::nullopt;
    // Needed because rectSize would still return a figure off a canvas: with a zero parent size, a
    // box comes out as its bare sizeOffset.
    if (!underCanvas(object)) return std::nullopt;  // a UI object taken out of its canvas is not laid out
    return normalized(pivotedRect(object, rectSize(object), rectPivot(object)));
}

Vec2 LayoutBox::size() const {
    const SceneObject* self = sceneObject();
    if (const auto* canvas = self->get<Canvas>()) return canvas->size();
    const Vec2 parent = self->parent() ? rectSize(*self->parent()) : Vec2{};
    // A parent 400 wide with anchors 0.25 and 0.75 and an offset of 20 gives 400 * 0.5 + 20 = 220;
    // equal anchors leave just the offset.
    return {parent.x * (anchorMax.x - anchorMin.x) + sizeOffset.x, parent.y * (anchorMax.y - anchorMin.y) + sizeOffset.y};
}

Vec3 LayoutBox::anchorOffset() const {
    const SceneObject* parent = sceneObject()->parent();
    if (!parent) return {};
    const Vec2 size = rectSize(*parent), parentPivot = rectPivot(*parent);
    // With anchors 0 and 1, pivot 0.25, a parent pivot of 0.5 and a parent width of 400, the
    // reference is 0.25 and the offset (0.25 - 0.5) * 400 = -100.
    const Vec2 reference{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {(reference.x - parentPivot.x) * size.x, (reference.y - parentPivot.y) * size.y, 0};
}

std::array<Vec3, 4> LayoutBox::localCorners() const {
    const Vec2 s = size();
    const float left = -pivot.x * s.x, right = left + s.x, bottom = -pivot.y * s.y, top = bottom + s.y;
    return {Vec3{left, bottom, 0}, Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}};
}

Rect LayoutBox::worldRect() const { return normalized(pivotedRect(*sceneObject(), size(), pivot)); }

}  // namespace engine
