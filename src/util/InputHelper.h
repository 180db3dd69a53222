// A snapshot of the current touches.
#pragma once

#include <vector>

#include "engine/input/Input.h"

class InputHelper {
public:
    // A new list holding a copy of every current touch, in the order they began.
    static std::vector<engine::Touch> GetTouches();
};
