// The current window size in pixels.
#include "engine/render/Screen.h"

namespace engine::screen {
namespace {
Vec2 current{1080, 1920};
}

Vec2 size() { return current; }
void setSize(Vec2 pixels) { current = pixels; }

}  // namespace engine::screen
