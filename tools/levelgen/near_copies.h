// Pairs of levels a player would take for one puzzle: one inside the other, one block moved, one the mirror image
// of the other, or one start in the other's cluster.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "puzzle/board.h"

namespace levelgen {

// Fewest blocks of a level for the inside and moved-block rules: small boards share blocks by necessity.
inline constexpr int kNearCopyMinBlocks = 6;
// Most blocks another level may add around a level that lies inside it.
inline constexpr int kMostAddedBlocks = 3;

// The blocks of a board as a sorted list of (0 for the start block, 1 for the others; x, y, w, h).
using BlockSet = std::vector<std::tuple<int, int, int, int, int>>;
[[nodiscard]] BlockSet blockSet(const puzzle::Board& board);

// True when `inner` (of at least kNearCopyMinBlocks blocks) lies inside `outer`: the same blocks at the same places,
// the start block among them, and 1 to kMostAddedBlocks blocks more.
[[nodiscard]] bool liesInside(const BlockSet& inner, const BlockSet& outer);

// True when two boards of equally many blocks (at least kNearCopyMinBlocks) differ in one block's place or shape.
[[nodiscard]] bool oneBlockMoved(const BlockSet& a, const BlockSet& b);

// The board mirrored top to bottom, its exit with it.
[[nodiscard]] puzzle::Board mirrored(const puzzle::Board& board);

// What every position of a cluster shares: size, exit, and each block's shape and lane (start block apart). Two
// boards can be in one cluster only when these agree.
[[nodiscard]] std::string clusterSignature(const puzzle::Board& board);

// One line per pair of the boards (in the given order) that the two block-set rules find, naming them by `names`.
[[nodiscard]] std::vector<std::string> blockSetNearCopies(const std::vector<puzzle::Board>& boards, const std::vector<std::string>& names);

}  // namespace levelgen
