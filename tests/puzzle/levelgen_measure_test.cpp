// Tests of the level generator's measure: the cluster graph, blockers, the walk's exact expected length and the
// difficulty built on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levelgen/cluster_graph.h"
#include "levelgen/grading.h"
#include "levelgen/statistics.h"
#include "levelgen/walk.h"
#include "levelgen_boards.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {

using namespace puzzle;
using namespace levelgen;
using levelgen_test::board6;

// The hardest 6x6 start: 51 moves, a cluster of 4780 positions.
constexpr const char* kHardest51 =
    R"({"b":[{"x":3,"y":3,"w":2,"h":1},{"x":0,"y":0,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1},{"x":4,"y":1,"w":2,"h":1},{"x":0,"y":2,"w":3,"h":1},{"x":1,"y":5,"w":2,"h":1},{"x":0,"y":3,"w":1,"h":3},{"x":1,"y":3,"w":1,"h":2},{"x":2,"y":0,"w":1,"h":2},{"x":2,"y":3,"w":1,"h":2},{"x":3,"y":1,"w":1,"h":2},{"x":4,"y":4,"w":1,"h":2},{"x":5,"y":2,"w":1,"h":3}],"e":{"x":6,"y":3},"w":6,"h":6})";

// Grades the board and then builds the graph from what that grading left in the searcher.
// buildClusterGraph is given no board, so the grade call must come first and on the same searcher.
// The callers take node 0 as the board passed in.
ClusterGraph graphOf(Searcher& searcher, const Board& b) {
    ClusterGraph g;
    const ClusterGrade grade = searcher.grade(b);
    EXPECT_TRUE(grade.complete);
    EXPECT_TRUE(buildClusterGraph(searcher, g));
    EXPECT_EQ(g.size(), grade.size);
    return g;
}

// A small cluster whose walk is long enough to tell weightings apart: a vertical blocker freed by a horizontal one.
Board makeRoomBoard() { return board6({{0, 3, 2, 1}, {3, 3, 1, 3}, {2, 2, 2, 1}, {0, 0, 3, 1}}); }

TEST(LevelgenClusterGraph, NeighboursAreExactlyTheLegalMoves) {
    Searcher searcher;
    for (const Board& start : {*parseRecord(kHardest51), makeRoomBoard()}) {
        const ClusterGraph g = graphOf(searcher, start);
        for (std::size_t i = 0; i < g.size(); ++i) {
            const Board here = g.board(i);
            std::vector<Board> legal;
            for (std::size_t b = 0; b < here.blocks.size(); ++b) {
                const Block& bl = here.blocks[b];
                // This tries every place in the block's lane, its present one included; staying
                // put must not count as a move.
                for (int to = 0; to + bl.length() <= (bl.horizontal() ? here.w : here.h); ++to) {
                    // Each try works on a fresh copy, so here stays unchanged and the reference bl
                    // keeps the block's true position.
                    Board next = here;
                    if (applyMove(next, Move{static_cast<int>(b), bl.pos(), to})) {
                        legal.push_back(next);
                    }
                }
            }
            // Node i's neighbours lie in neighbour from first[i] up to, not including, first[i +
            // 1], so first needs one entry more than there are nodes. Equal counts, together with
            // the search below, show that no legal move is left out.
            ASSERT_EQ(g.first[i + 1] - g.first[i], legal.size()) << "node " << i;
            for (std::uint32_t e = g.first[i]; e < g.first[i + 1]; ++e) {
                EXPECT_NE(std::find(legal.begin(), legal.end(), g.board(g.neighbour[e])), legal.end()) << "node " << i;
                // Every move can be taken back, so a neighbour can be at most one move nearer to
                // or farther from the exit.
                EXPECT_LE(std::abs(g.moves[i] - g.moves[g.neighbour[e]]), 1) << "optimal moves of neighbours differ by at most one";
            }
        }
    }
}

TEST(LevelgenWalk, BlockersAreTheBlocksBetweenTheStartBlockAndTheExit) {
    struct Case {
        const char* what;
        Board board;
        int blockers;
    };
    // The exit row is y = 3 throughout. In the last case the blocks in columns 2, 3 and 5 cover
    // that row, while the one in column 4 covers only rows 0 and 1, which gives 3. A horizontal
    // block to the right counts too, although it can never leave the row.
    const std::vector<Case> cases = {
        {"a vertical block across the exit row", board6({{0, 3, 2, 1}, {3, 2, 1, 2}}), 1},
        {"a long block across the row", board6({{0, 3, 2, 1}, {5, 3, 1, 3}}), 1},
        {"a vertical block above the row", board6({{0, 3, 2, 1}, {3, 4, 1, 2}}), 0},
        {"a vertical block left of the start block", board6({{2, 3, 2, 1}, {1, 2, 1, 2}}), 0},
        {"a horizontal block in the row, right of it", board6({{0, 3, 2, 1}, {3, 3, 2, 1}}), 1},
        {"a horizontal block in the row, left of it", board6({{2, 3, 2, 1}, {0, 3, 2, 1}}), 0},
        {"three in the way", board6({{0, 3, 2, 1}, {2, 3, 1, 2}, {3, 1, 1, 3}, {5, 3, 1, 2}, {4, 0, 1, 2}}), 3},
    };
    Searcher searcher;
    for (const Case& c : cases) {
        const ClusterGraph g = graphOf(searcher, c.board);
        EXPECT_EQ(blockers(g, 0), c.blockers) << c.what;
    }
}

// The expected walk by plain value iteration, E(v) = 1 + sum_w p(v, w) E(w), for comparison.
double walkByIteration(const ClusterGraph& g, std::size_t start) {
    // Values start at 0 and are updated in place, so later nodes of a sweep already use the new
    // values of earlier ones.
    std::vector<double> e(g.size(), 0.0);
    for (int sweep = 0; sweep < 200000; ++sweep) {
        double change = 0;
        for (std::size_t v = 0; v < g.size(); ++v) {
            // Positions without a blocker end the walk. Their value stays 0, which anchors all the
            // others.
            if (blockers(g, v) == 0) {
                continue;
            }
            double total = 0, sum = 0;
            for (std::uint32_t k = g.first[v]; k < g.first[v + 1]; ++k) {
                // A neighbour's weight shrinks by the factor kBlockerBase for each blocker it has,
                // so the walk leans towards moves that clear the row.
                const double a = std::pow(kBlockerBase, -blockers(g, g.neighbour[k]));
                total += a;
                sum += a * e[g.neighbour[k]];
            }
            // This needs at least one neighbour, or total is 0. With clearing moves of weight 3 in
            // a total of 13/3, and all other neighbours worth the same E, it settles at E = 1 +
            // 4/13 E, which is 13/9.
            const double next = 1 + sum / total;
            change = std::max(change, std::abs(next - e[v]));
            e[v] = next;
        }
        // The change in one sweep is not the remaining error, which can be much larger when values
        // converge slowly. The bound is therefore far tighter than the 1e-7 used in the
        // comparison.
        if (change < 1e-11) {
            break;
        }
    }
    return e[start];
}

TEST(LevelgenWalk, ExpectedLengthIsExactOverTheCluster) {
    Searcher searcher;
    const std::vector<Board> boards = {
        makeRoomBoard(),
        board6({{0, 3, 2, 1}, {3, 2, 1, 2}}),
        board6({{1, 3, 2, 1}, {4, 2, 1, 2}, {4, 0, 1, 2}, {4, 4, 2, 1}, {2, 4, 1, 2}}),
        board6({{0, 3, 2, 1}, {2, 2, 1, 3}, {1, 1, 2, 1}, {0, 0, 1, 3}, {3, 0, 1, 3}}),
    };
    for (const Board& b : boards) {
        const ClusterGraph g = graphOf(searcher, b);
        const Walk w = expectedWalk(g, 0);
        EXPECT_TRUE(w.converged);
        // With a blocker in the row at least one move is needed, and some first moves do not clear
        // it, so the mean lies above 1.
        EXPECT_GT(w.expectedMoves, 1.0);
        // The tolerance is relative, since the lengths of the walks differ from board to board.
        EXPECT_NEAR(w.expectedMoves, walkByIteration(g, 0), 1e-7 * w.expectedMoves) << writeRecord(b);
    }
}

TEST(LevelgenWalk, EndsWhereNoBlockerIsLeft) {
    Searcher searcher;
    // One blocker with a free way down: every move of it clears the row.
    const ClusterGraph g = graphOf(searcher, board6({{0, 3, 2, 1}, {5, 2, 1, 2}}));
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (blockers(g, i) == 0) {
            // A walk that starts with a clear row is over at once: no moves, and no states to
            // solve for.
            EXPECT_EQ(expectedWalk(g, i).expectedMoves, 0.0);
            EXPECT_EQ(expectedWalk(g, i).states, 0u);
        }
    }
    // From every position with the blocker in the row: its 3 places off the row weigh 1 each, its other place in the
    // row and the start block's 3 other places 1/3 each, so each move clears with probability 9/13.
    EXPECT_NEAR(expectedWalk(g, 0).expectedMoves, 13.0 / 9.0, 1e-9);
}

TEST(LevelgenWalk, DifficultyIsMovesOverTwelvePlusTheWalksLogarithm) {
    // 24 / 12 gives 2 and the decimal logarithm of 1000 gives 3, together 5.
    EXPECT_DOUBLE_EQ(difficulty(24, 1000), 5.0);
    EXPECT_DOUBLE_EQ(difficulty(12, 0), 1.0) << "a start without blockers counts as a walk of one move";
    Searcher searcher;
    ClusterGraph g;
    // The grading is an argument, so it has run before measureGraded reads the same searcher.
    const ClusterMeasure m = measureGraded(searcher, searcher.grade(*parseRecord(kHardest51)), g);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.measure.moves, 51);
    EXPECT_EQ(m.size, 4780u);
    // The moves give 51 / 12 = 4.25, which leaves about 5.70 for the logarithm: a walk of roughly
    // 500,000 moves.
    EXPECT_NEAR(m.measure.difficulty, 9.9499, 1e-3) << "the hardest start's difficulty as the README gives it";
}

TEST(LevelgenStatistics, SeparationAndRankCorrelation) {
    EXPECT_DOUBLE_EQ(areaUnderCurve({1, 2}, {3, 4}), 1.0);
    EXPECT_DOUBLE_EQ(areaUnderCurve({3, 4}, {1, 2}), 0.0);
    EXPECT_DOUBLE_EQ(areaUnderCurve({1, 3}, {2, 3}), 0.625) << "2 > 1, 3 > 1, 3 ties 3, 2 < 3: 2.5 of 4";
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {10, 20, 25, 90}), 1.0) << "ranks, not values";
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0);
    // The ranks are 1, 2, 3 against 1.5, 1.5, 3. Their deviations give 1.5 / sqrt(2 x 1.5), which
    // is sqrt(3) / 2.
    EXPECT_NEAR(rankCorrelation({1, 2, 3}, {1, 1, 2}), std::sqrt(3.0) / 2, 1e-12) << "ties share their mean rank";
    EXPECT_DOUBLE_EQ(median({5, 1, 3}), 3.0);
    // With an even count the median is the mean of the middle two, here 2 and 3; the input need
    // not be sorted.
    EXPECT_DOUBLE_EQ(median({4, 1, 3, 2}), 2.5);
}

}  // namespace
