// The generator's grade of a level: optimal moves and the difficulty measure, found over the level's whole cluster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "levelgen/cluster_graph.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace levelgen {

// Largest cluster the generator explores: above the largest cluster of a 6x6 board (541,934 positions).
inline constexpr std::size_t kMaxClusterPositions = std::size_t{1} << 21;

// Optimal moves and difficulty of one position.
struct Measure {
    int moves = -1;
    double walk = 0;        // expected length of the blocker-weighted walk (walk.h)
    double difficulty = 0;  // moves / 12 + log10(walk)
    bool exact = true;      // false when the walk's solve stopped short of its tolerance
};

// The measure of node i of a cluster graph.
[[nodiscard]] Measure measureAt(const ClusterGraph& graph, std::size_t i);

// Node of the graph holding the board's position (blocks in canonical order); graph.size() when none does.
[[nodiscard]] std::size_t nodeOf(const ClusterGraph& graph, const puzzle::Board& board);

// A cluster graded whole: its hardest start (the solver's choice) and that start's measure.
struct ClusterMeasure {
    bool ok = false;  // the cluster is solvable, explored whole and its walk solved
    puzzle::Board hardest;
    Measure measure;
    std::size_t size = 0;
    std::string clusterKey;
};

// Measures the hardest start of the cluster the searcher graded last (grade its result); `graph` is left holding the
// cluster.
ClusterMeasure measureGraded(const puzzle::Searcher& searcher, const puzzle::ClusterGrade& grade, ClusterGraph& graph);

// Rounds a difficulty to the four decimals the pool file keeps, so that a pool read back selects as the one made.
[[nodiscard]] double roundDifficulty(double d);

}  // namespace levelgen
