// UI rectangle layout: sizes from anchors, anchor reference points, corners and world rectangles.
#include "engine/ui/RectTransform.h"

#include "engine/render/Bounds.h"
#include "engine/render/Canvas.h"

namespace engine {

// Mutually recursive with RectTransform::size(): each box asks for its parent's size here, and the
// climb ends at a canvas, at an object with neither component (zero) or at a missing parent.
Vec2 rectSize(const GameObject& object) {
    if (const auto* rect = object.get<RectTransform>()) return rect->size();
    if (const auto* canvas = object.get<Canvas>()) return canvas->size();
    return {};
}

Vec2 rectPivot(const GameObject& object) {
    const auto* rect = object.get<RectTransform>();
    return rect ? rect->pivot : Vec2{0.5f, 0.5f};
}

bool underCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->get<Canvas>()) return true;
    return false;
}

std::optional<Rect> uiWorldRect(const GameObject& object) {
    if (!object.get<RectTransform>() && !object.get<Canvas>()) return std::nullopt;
    if (!underCanvas(object)) return std::nullopt;  // a UI object taken out of its canvas is not laid out
    return normalized(pivotedRect(object, rectSize(object), rectPivot(object)));
}

Vec2 RectTransform::size() const {
    const GameObject* self = gameObject();
    // On the canvas object itself the anchors and sizeDelta have no effect, and the climb through
    // the parents stops.
    if (const auto* canvas = self->get<Canvas>()) return canvas->size();
    const Vec2 parent = self->parent() ? rectSize(*self->parent()) : Vec2{};
    // Without a parent the span is zero and sizeDelta alone is the size. Under a parent 200 high,
    // anchors 0 and 1 with a delta of -30 give 200 - 30 = 170.
    return {parent.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, parent.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec3 RectTransform::anchorOffset() const {
    const GameObject* parent = gameObject()->parent();
    if (!parent) return {};
    const Vec2 size = rectSize(*parent), parentPivot = rectPivot(*parent);
    const Vec2 reference{lerp(anchorMin.x, anchorMax.x, pivot.x), lerp(anchorMin.y, anchorMax.y, pivot.y)};
    // Subtracting the parent's pivot turns a fraction measured from the parent's corner into a
    // distance from its pivot: 0 against a pivot of 0.5 at width 200 is -100.
    return {(reference.x - parentPivot.x) * size.x, (reference.y - parentPivot.y) * size.y, 0};
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    const Vec2 s = size();
    // The pivot is the origin: at pivot 0.25 and width 80, left is -20 and right is 60.
    const float left = -pivot.x * s.x, right = left + s.x, bottom = -pivot.y * s.y, top = bottom + s.y;
    return {Vec3{left, bottom, 0}, Vec3{left, top, 0}, Vec3{right, top, 0}, Vec3{right, bottom, 0}};
}

// Unlike uiWorldRect, this does not ask whether the object is under a canvas, so it returns a
// rectangle either way.
Rect RectTransform::worldRect() const { return normalized(pivotedRect(*gameObject(), size(), pivot)); }

}  // namespace engine
