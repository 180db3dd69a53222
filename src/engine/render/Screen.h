// The pixel size of the window the game is drawn into, as the camera and the canvas read it.
#pragma once

#include "engine/math/Vec.h"

namespace engine::screen {

// Window size in pixels (drawable size on high-density screens). 1080x1920 until a window reports its own.
Vec2 size();
// Set by the window when it opens and by the renderer every frame; tests set it to try screen shapes.
void setSize(Vec2 pixels);

}  // namespace engine::screen
