// The frame's mapping between world units (y up) and window pixels (y down).
#pragma once

#include "engine/math/Vec.h"

namespace engine {

// An orthographic view: the world point at the window's centre and how many pixels a world unit spans.
struct View {
    Vec2 screen{1080, 1920};  // window size in pixels
    Vec2 center;              // world point at the window's centre
    float pixelsPerUnit = 1;

    Vec2 toScreen(Vec3 world) const {
        return {screen.x / 2 + (world.x - center.x) * pixelsPerUnit, screen.y / 2 - (world.y - center.y) * pixelsPerUnit};
    }
    // The world point under a pixel, on the plane z.
    Vec3 toWorld(Vec2 px, float z = 0) const {
        return {center.x + (px.x - screen.x / 2) / pixelsPerUnit, center.y - (px.y - screen.y / 2) / pixelsPerUnit, z};
    }
    // A world rectangle (lower-left corner and size) as a pixel rectangle (top-left corner and size).
    Rect toScreen(const Rect& world) const {
        const Vec2 topLeft = toScreen(Vec3{world.x, world.y + world.h, 0});
        return {topLeft.x, topLeft.y, world.w * pixelsPerUnit, world.h * pixelsPerUnit};
    }
};

}  // namespace engine
