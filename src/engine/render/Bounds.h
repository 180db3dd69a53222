// World rectangles of pivoted boxes: sprites and UI rectangles placed by a pivot at the object's position.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vec.h"
#include "engine/runtime/SceneObject.h"

namespace engine {

// A box of that size (unscaled units) with its pivot (fractions) at the object's world position, scaled by
// the object's world scale. A negative scale gives a negative width or height: the box is mirrored.
inline Rect pivotedRect(const SceneObject& object, Vec2 size, Vec2 pivot) {
    const Vec3 p = object.worldPosition();
    const Vec3 s = object.worldScale();
    const float w = size.x * s.x, h = size.y * s.y;
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

// The same rectangle with a positive width and height.
inline Rect normalized(const Rect& r) { return {std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h), std::fabs(r.w), std::fabs(r.h)}; }

// The smallest rectangle holding two normalized rectangles.
inline Rect unite(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace engine
