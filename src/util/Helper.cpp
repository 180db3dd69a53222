// Pointer movement by axis from the engine's input.
#include "util/Helper.h"

#include "engine/runtime/Engine.h"

float Helper::GetMouseAxis(MouseAxis axis) {
    const engine::Vec2 d = engine::Engine::current().input().pointerDelta();
    switch (axis) {
        case MouseAxis::x: return d.x;
        case MouseAxis::y: return -d.y;  // window pixels run downward
    }
    return 0;
}
