// The positions of one cluster as a graph: every position reachable from a board, its optimal moves, and the
// positions one move away from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace levelgen {

// A cluster of a board of at most 64 cells: node 0 is the graded board, the rest in the solver's breadth-first
// order; blocks in canonical order. Neighbours are the positions one move (one block slid any distance) away.
struct ClusterGraph {
    puzzle::Board layout;                 // node 0, canonical block order; every node differs only in positions
    std::vector<std::uint8_t> positions;  // node i's block positions along their axes: [i * blocks, (i + 1) * blocks)
    std::vector<int> moves;               // optimal moves per node, -1 where unsolvable
    std::vector<std::uint32_t> first;     // node i's neighbours are neighbour[first[i] .. first[i + 1])
    std::vector<std::uint32_t> neighbour;

    [[nodiscard]] std::size_t size() const { return moves.size(); }
    [[nodiscard]] std::size_t blockCount() const { return layout.blocks.size(); }
    // The board of node i.
    [[nodiscard]] puzzle::Board board(std::size_t i) const;
    // Position of block b (canonical index) at node i.
    [[nodiscard]] int position(std::size_t i, std::size_t b) const { return positions[i * blockCount() + b]; }
};

// Builds the graph of the cluster the searcher graded last (Searcher::grade, complete). Returns false when the
// board has more than 64 cells.
bool buildClusterGraph(const puzzle::Searcher& searcher, ClusterGraph& out);

}  // namespace levelgen
