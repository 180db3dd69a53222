// Random boards and random changes of boards.
#include "levelgen/random_boards.h"

namespace levelgen {

using puzzle::Block;
using puzzle::Board;

namespace {

// Builds boards by trial: a shape and a place are drawn at random and kept only if the block lies
// on the board and overlaps no other. The start block is always at index 0, which both adding and
// removing preserve.
constexpr Block kShapes[4] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};

bool fitsFree(const Board& b, const Block& nb) {
    if (nb.x < 0 || nb.y < 0 || nb.x + nb.w > b.w || nb.y + nb.h > b.h) {
        return false;
    }
    for (const Block& o : b.blocks) {
        // Blocks that only touch do not overlap: one at x 0 of width 2 leaves x 2 free.
        if (nb.x < o.x + o.w && o.x < nb.x + nb.w && nb.y < o.y + o.h && o.y < nb.y + nb.h) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool addRandomBlock(Board& b, Rng& rng) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        Block nb = kShapes[rng.below(4)];
        nb.x = rng.below(b.w - nb.w + 1);
        nb.y = rng.below(b.h - nb.h + 1);
        if (fitsFree(b, nb)) {
            b.blocks.push_back(nb);
            return true;
        }
    }
    return false;
}

void removeRandomBlock(Board& b, Rng& rng) {
    if (b.blocks.size() > 1) {
        // With 4 blocks, below(3) gives 0 to 2, hence index 1 to 3.
        b.blocks.erase(b.blocks.begin() + 1 + rng.below(static_cast<int>(b.blocks.size()) - 1));
    }
}

Board randomBoard(Rng& rng, int blockers) {
    Board b;
    b.w = kSide;
    b.h = kSide;
    b.exitX = kSide;
    b.exitY = kExitRow;
    // x is 0 to 3, so the start block ends short of the right edge.
    b.blocks.push_back(Block{rng.below(kSide - 2), kExitRow, 2, 1});
    for (int i = 0; i < blockers; ++i) {
        addRandomBlock(b, rng);
    }
    return b;
}

}  // namespace levelgen
