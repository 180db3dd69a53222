// The pixel size of the window the game is drawn into, as the camera and the canvas read it, and its shape.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"

namespace engine::screen {

// Window size in pixels (drawable size on high-density screens). 1080x1920 until a window reports its own.
Vec2 size();
// Set by the window when it opens and by the renderer every frame; tests set it to try screen shapes.
void setSize(Vec2 pixels);

// The class of a window's shape that a layout is chosen by: a phone held upright (narrower than 7:10), a
// tablet held upright or a squarish window (up to a little wider than tall), and anything wider.
enum class Shape { Phone, Tablet, Landscape };
Shape shapeOf(Vec2 pixels);
// The shape of the current window.
inline Shape shape() { return shapeOf(size()); }
std::string_view shapeName(Shape shape);

}  // namespace engine::screen
