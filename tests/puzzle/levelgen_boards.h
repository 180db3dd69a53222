// Boards for the level generator's tests.
#pragma once

#include <utility>
#include <vector>

#include "puzzle/board.h"

namespace levelgen_test {

// A 6x6 board of the given blocks (the start block first), its exit right of the start block's row.
inline puzzle::Board board6(std::vector<puzzle::Block> blocks) {
    puzzle::Board b;
    b.w = 6;
    b.h = 6;
    b.blocks = std::move(blocks);
    b.exitX = 6;
    b.exitY = b.blocks.front().y;
    return b;
}

}  // namespace levelgen_test
