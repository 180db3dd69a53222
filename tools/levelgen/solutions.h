// Every optimal solution of a position, and what each move of a solution does to the cells of the board.
#pragma once

#include <cstddef>
#include <vector>

#include "levelgen/cluster_graph.h"
#include "puzzle/solver.h"

namespace levelgen {

using MoveSequence = std::vector<puzzle::Move>;  // block indices in the graph's canonical block order

// The optimal solutions from node `start` (every path of moves that lowers the optimal count by one each time),
// at most `limit` of them; returns false, with `out` incomplete, when there are more.
bool optimalSolutions(const ClusterGraph& graph, std::size_t start, std::size_t limit, std::vector<MoveSequence>& out);

// For each move k of a solution played from `board`, the earlier moves that freed a cell it slides over or onto
// (move j frees a cell when its block covered the cell before move j, no longer after it, and no move between
// covered it again); cells that were free at the start were freed by no move.
[[nodiscard]] std::vector<std::vector<std::size_t>> freedBy(const puzzle::Board& board, const MoveSequence& solution);

}  // namespace levelgen
