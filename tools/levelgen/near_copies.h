// Pairs of levels a player would take for one puzzle: one inside the other, one block moved, one the mirror image
// of the other, or one start in the other's cluster.
#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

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

// How the two boards of a near-copy pair are alike.
enum class Likeness {
    Inside,         // `first` lies inside `second`
    OneBlockApart,  // the two differ in one block only (`first` the earlier)
    SameCluster,    // `first` starts in the cluster of `second` (the earlier)
    Mirrored,       // `first` is the mirror image of a position of the cluster of `second` (the earlier)
};

// A near-copy pair among a list of boards, by their indices in it.
struct NearCopy {
    std::size_t first = 0;
    std::size_t second = 0;
    Likeness likeness = Likeness::Inside;
    std::size_t added = 0;  // Inside: the blocks `second` has more than `first`
};

// Every pair of the boards that the two block-set rules find, ordered by `first`, then `second`, then likeness.
[[nodiscard]] std::vector<NearCopy> blockSetPairs(const std::vector<puzzle::Board>& boards);

// Every pair of the boards of which the later starts in the earlier's cluster or is the mirror image of one of its
// positions. Two boards share a cluster only when their signatures agree, so only the boards whose signature (or
// whose mirror's) another board has are graded; a board whose cluster cannot be explored whole is in no pair.
[[nodiscard]] std::vector<NearCopy> clusterPairs(const std::vector<puzzle::Board>& boards, puzzle::Searcher& searcher);

// The block-set pairs, then the cluster pairs.
[[nodiscard]] std::vector<NearCopy> nearCopyPairs(const std::vector<puzzle::Board>& boards, puzzle::Searcher& searcher);

// The fault line of a pair, its boards named by `names`.
[[nodiscard]] std::string describe(const NearCopy& pair, const std::vector<std::string>& names);

}  // namespace levelgen
