// Optimal solutions over a cluster graph and the cells their moves free.
#include "levelgen/solutions.h"

#include <algorithm>

namespace levelgen {

using puzzle::Block;
using puzzle::Board;
using puzzle::Move;

namespace {

// The move from node a to its neighbour b: the one block whose position differs.
Move moveBetween(const ClusterGraph& g, std::size_t a, std::size_t b) {
    for (std::size_t k = 0; k < g.blockCount(); ++k) {
        if (g.position(a, k) != g.position(b, k)) {
            return Move{static_cast<int>(k), g.position(a, k), g.position(b, k)};
        }
    }
    return Move{};
}

// Depth-first descent of the optimal counts: it steps only to a neighbour one move nearer the end,
// so each path that reaches count 0 is optimal. Here path holds the moves so far, and false makes
// every caller up the recursion stop at once.
bool extend(const ClusterGraph& g, std::size_t node, std::size_t limit, MoveSequence& path, std::vector<MoveSequence>& out) {
    if (g.moves[node] == 0) {
        out.push_back(path);
        // The solution is stored before the test, so with a limit of 2 a third one still lands in
        // out and then ends the search, while exactly two return true.
        return out.size() <= limit;
    }
    for (std::uint32_t e = g.first[node]; e < g.first[node + 1]; ++e) {
        const std::uint32_t next = g.neighbour[e];
        if (g.moves[next] == g.moves[node] - 1) {
            path.push_back(moveBetween(g, node, next));
            const bool more = extend(g, next, limit, path, out);
            // Undoes the push so that the next neighbour extends the same prefix.
            path.pop_back();
            if (!more) {
                return false;
            }
        }
    }
    return true;
}

// Cells of a block at position p along its axis, as cell indices y * w + x.
std::vector<int> cellsAt(const Board& board, const Block& b, int p) {
    std::vector<int> cells;
    for (int k = 0; k < b.length(); ++k) {
        cells.push_back(b.horizontal() ? b.y * board.w + p + k : (p + k) * board.w + b.x);
    }
    return cells;
}

}  // namespace

bool optimalSolutions(const ClusterGraph& graph, std::size_t start, std::size_t limit, std::vector<MoveSequence>& out) {
    out.clear();
    // A negative count is taken as no solution: the answer is true with out empty, which is not
    // the overflow case.
    if (graph.moves[start] < 0) {
        return true;
    }
    MoveSequence path;
    return extend(graph, start, limit, path, out);
}

std::vector<std::vector<std::size_t>> freedBy(const Board& board, const MoveSequence& solution) {
    constexpr std::size_t kNobody = ~std::size_t{0};
    // The last move to vacate each cell. Covering a cell does not clear its entry; the covering
    // block overwrites it when it leaves.
    std::vector<std::size_t> vacatedBy(static_cast<std::size_t>(board.w * board.h), kNobody);
    Board now = board;
    std::vector<std::vector<std::size_t>> freers(solution.size());
    for (std::size_t k = 0; k < solution.size(); ++k) {
        const Move& m = solution[k];
        Block& b = now.blocks[static_cast<std::size_t>(m.block)];
        const std::vector<int> before = cellsAt(now, b, m.from);
        const std::vector<int> after = cellsAt(now, b, m.to);
        // The sweep covers both end places and all between. A block of length 2 going from 1 to 4
        // sweeps 1 to 5; 1 and 2 were its own cells, so only 3, 4 and 5 are looked up.
        for (int p = std::min(m.from, m.to); p < std::max(m.from, m.to) + b.length(); ++p) {
            const int cell = b.horizontal() ? b.y * now.w + p : p * now.w + b.x;
            const std::size_t j = vacatedBy[static_cast<std::size_t>(cell)];
            if (std::find(before.begin(), before.end(), cell) == before.end() && j != kNobody &&
                std::find(freers[k].begin(), freers[k].end(), j) == freers[k].end()) {
                freers[k].push_back(j);
            }
        }
        for (int cell : before) {
            if (std::find(after.begin(), after.end(), cell) == after.end()) {
                vacatedBy[static_cast<std::size_t>(cell)] = k;
            }
        }
        b.setPos(m.to);
    }
    return freers;
}

}  // namespace levelgen
