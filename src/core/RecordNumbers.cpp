// Board sides fit for allocating a grid.
#include "core/RecordNumbers.h"

#include <string>

#include "engine/core/Log.h"

namespace record {

int gridSide(int side) {
    if (side >= 0 && side <= kMaxBoardSide) return side;
    engine::log::warn("board side " + std::to_string(side) + " is outside 0.." + std::to_string(kMaxBoardSide) + "; clamped");
    return side < 0 ? 0 : kMaxBoardSide;
}

}  // namespace record
