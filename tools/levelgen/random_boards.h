// Random boards of the generator: 6x6, exit on the right of row 3, the start block somewhere left in that row.
#pragma once

#include "levelgen/rng.h"
#include "puzzle/board.h"

namespace levelgen {

inline constexpr int kSide = 6;
inline constexpr int kExitRow = 3;

// Adds one block of a random shape at a random free place (up to 40 tries); false when none fitted.
bool addRandomBlock(puzzle::Board& board, Rng& rng);

// Removes a random block other than the start block (nothing when only the start block is left).
void removeRandomBlock(puzzle::Board& board, Rng& rng);

// An empty board with the start block in the exit row left of its goal, then `blockers` random blocks.
[[nodiscard]] puzzle::Board randomBoard(Rng& rng, int blockers);

}  // namespace levelgen
