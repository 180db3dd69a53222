// The search a person makes, modelled as a random walk over a cluster that prefers moves freeing blockers: its
// expected length, and the difficulty measure built on it.
#pragma once

#include <cstddef>

#include "levelgen/cluster_graph.h"

namespace levelgen {

// Blocks that stand between the start block and the exit at node i: every block other than the start block
// covering a cell of the exit row right of the start block.
[[nodiscard]] int blockers(const ClusterGraph& g, std::size_t i);

// Weight of a move in the walk by the blockers left after it: 3^-blockers.
inline constexpr double kBlockerBase = 3.0;

struct Walk {
    double expectedMoves = 0;  // expected moves from the start until no blocker is left (0 when none is)
    std::size_t states = 0;    // positions the walk can visit before it ends
    bool converged = true;     // false when the solve stopped short of its tolerance
};

// The exact expected length of the walk from node `start` (an absorbing-chain solve over the cluster): from a
// position with blockers, each move (one block slid to one of its reachable places) is taken with probability
// proportional to 3^-(blockers after the move); the walk ends at the first position without blockers.
[[nodiscard]] Walk expectedWalk(const ClusterGraph& g, std::size_t start);

// The difficulty measure: optimal moves / 12 + log10(expected walk length); a start without blockers counts as a
// walk of length 1.
[[nodiscard]] double difficulty(int moves, double expectedMoves);

}  // namespace levelgen
