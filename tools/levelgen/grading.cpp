// Grades clusters and positions by optimal moves and the walk's difficulty.
#include "levelgen/grading.h"

#include <cmath>

#include "levelgen/walk.h"

namespace levelgen {

// Reads the optimal moves off the graph, solves the walk from node i and joins the two: 12 moves
// and a walk of 100 give 12 / 12 + 2 = 3.
Measure measureAt(const ClusterGraph& graph, std::size_t i) {
    Measure m;
    m.moves = graph.moves[i];
    const Walk walk = expectedWalk(graph, i);
    m.walk = walk.expectedMoves;
    m.exact = walk.converged;
    m.difficulty = difficulty(m.moves, m.walk);
    return m;
}

std::size_t nodeOf(const ClusterGraph& graph, const puzzle::Board& board) {
    const std::size_t blocks = graph.blockCount();
    if (board.blocks.size() != blocks) {
        return graph.size();
    }
    // Block b is compared with slot b alone, so the board must list its blocks in the graph's
    // order.
    for (std::size_t i = 0; i < graph.size(); ++i) {
        std::size_t b = 0;
        while (b < blocks && graph.position(i, b) == board.blocks[b].pos()) {
            ++b;
        }
        if (b == blocks) {
            return i;
        }
    }
    return graph.size();
}

ClusterMeasure measureGraded(const puzzle::Searcher& searcher, const puzzle::ClusterGrade& g, ClusterGraph& graph) {
    ClusterMeasure c;
    c.size = g.size;
    // An early return leaves ok false, with only the size filled in.
    if (!g.complete || !g.solvable || !buildClusterGraph(searcher, graph)) {
        return c;
    }
    const std::size_t node = nodeOf(graph, g.hardest);
    if (node == graph.size()) {
        return c;
    }
    c.hardest = g.hardest;
    c.measure = measureAt(graph, node);
    c.ok = c.measure.exact;
    c.clusterKey = g.clusterKey;
    return c;
}

// 3.14159 becomes 31416 / 1e4 = 3.1416.
double roundDifficulty(double d) { return std::round(d * 1e4) / 1e4; }

}  // namespace levelgen
