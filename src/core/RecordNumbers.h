// Reading numbers out of level records (the rule the solver shares), and board sides fit for a grid.
#pragma once

#include "tavrel/solver/record_numbers.hpp"

namespace record {

using puzzle::readFloat;
using puzzle::readInt;

// Board sides above this are broken records; grids are never made larger.
constexpr int kMaxBoardSide = 100;
// A board side fit for allocating a grid: clamped to 0 .. kMaxBoardSide, with a log line when clamped.
int gridSide(int side);

}  // namespace record
