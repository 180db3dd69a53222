// Tests of the teaching pack's checks: every optimal solution of a board, the moves that free each move, and the
// ideas as properties of every optimal solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/cluster_graph.h"
#include "levelgen/solutions.h"
#include "levelgen/teaching.h"
#include "levelgen_boards.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {

using namespace puzzle;
using namespace levelgen;
using levelgen_test::board6;

// The start block must back up: the vertical block V above it passes down through its cells, so that the
// horizontal H can slide left and the blocker B go up (B cannot go down onto S). Par 5, one way only:
// start left, V down, H left, B up, start out.
Board backUpBoard() {
    return board6({{1, 3, 2, 1} /*start*/, {4, 2, 1, 2} /*B*/, {4, 0, 1, 2} /*S*/, {4, 4, 2, 1} /*H*/, {2, 4, 1, 2} /*V*/});
}

// The long blocker D (col 2, rows 2-4) can only go down, where the horizontal bb stands between c and E; E must go up
// into the exit row to let bb out, then back down: E moves twice. Par 5.
Board twiceBoard() { return board6({{0, 3, 2, 1}, {2, 2, 1, 3}, {1, 1, 2, 1}, {0, 0, 1, 3}, {3, 0, 1, 3}}); }

const Idea& idea(const std::string& name) {
    const auto& ideas = teachingIdeas();
    const auto it = std::find_if(ideas.begin(), ideas.end(), [&](const Idea& i) { return name == i.name; });
    EXPECT_NE(it, ideas.end()) << name;
    return *it;
}

std::size_t ideaIndex(const std::string& name) { return static_cast<std::size_t>(&idea(name) - teachingIdeas().data()); }

Lesson lesson(const Board& b) {
    Searcher searcher;
    const std::optional<Lesson> l = lessonOf(searcher, b);
    EXPECT_TRUE(l.has_value()) << writeRecord(b);
    return l.value_or(Lesson{});
}

TEST(LevelgenSolutions, EveryOptimalSolutionIsFoundAndPlays) {
    Searcher searcher;
    for (const Board& b : {backUpBoard(), twiceBoard(), board6({{0, 3, 2, 1}, {2, 2, 1, 2}, {4, 3, 1, 2}})}) {
        const ClusterGrade g = searcher.grade(b);
        ClusterGraph graph;
        ASSERT_TRUE(buildClusterGraph(searcher, graph));
        std::vector<MoveSequence> all;
        ASSERT_TRUE(optimalSolutions(graph, 0, 1000, all));
        EXPECT_EQ(static_cast<int>(graph.moves[0]), solve(b).moves);
        for (const MoveSequence& s : all) {
            Board now = graph.board(0);
            ASSERT_EQ(static_cast<int>(s.size()), graph.moves[0]);
            for (const Move& m : s) {
                ASSERT_TRUE(applyMove(now, m));
            }
            EXPECT_TRUE(isSolved(now));
        }
        std::sort(all.begin(), all.end(), [](const MoveSequence& x, const MoveSequence& y) {
            return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](const Move& a, const Move& c) {
                return std::tie(a.block, a.from, a.to) < std::tie(c.block, c.from, c.to);
            });
        });
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "no solution twice";
        if (canonical(b) == g.hardest) {
            EXPECT_EQ(all.size(), g.solutions) << "as many as the solver counts from the hardest start";
        }
    }
    // Two blockers, each with three places off the row, in either order: 18 solutions.
    ASSERT_TRUE(searcher.grade(board6({{0, 3, 2, 1}, {2, 2, 1, 2}, {4, 3, 1, 2}})).solvable);
    ClusterGraph graph;
    ASSERT_TRUE(buildClusterGraph(searcher, graph));
    std::vector<MoveSequence> all;
    EXPECT_TRUE(optimalSolutions(graph, 0, 18, all));
    EXPECT_EQ(all.size(), 18u);
    EXPECT_FALSE(optimalSolutions(graph, 0, 17, all)) << "more than the limit";
}

TEST(LevelgenSolutions, FreedByNamesTheMovesThatOpenedTheWay) {
    const Lesson l = lesson(backUpBoard());
    ASSERT_EQ(l.par, 5);
    // V goes to two places, H to three, the rest one way each.
    ASSERT_EQ(l.solutions.size(), 6u);
    for (std::size_t i = 0; i < l.solutions.size(); ++i) {
        const MoveSequence& s = l.solutions[i];
        ASSERT_EQ(s.size(), 5u);
        EXPECT_EQ(s[0].block, 0);
        EXPECT_LT(s[0].to, s[0].from) << "the start block backs up first";
        const std::vector<std::vector<std::size_t>> expected = {{}, {0}, {1}, {2}, {0, 3}};
        EXPECT_EQ(l.freers[i], expected) << "V needs the start block's cell, H the cell V left, B the cell H left; the start "
                                            "block drives over its own old cell and the one B left";
    }
}

TEST(LevelgenTeaching, IdeasAreCheckedOnEveryOptimalSolution) {
    struct Case {
        const char* what;
        Board board;
        std::vector<std::string> hold;
        std::vector<std::string> fail;
    };
    const std::vector<Case> cases = {
        {"one short blocker", board6({{0, 3, 2, 1}, {2, 2, 1, 2}}), {"one blocker"}, {"a long blocker", "two blockers", "make room"}},
        {"one long blocker", board6({{0, 3, 2, 1}, {2, 1, 1, 3}}), {"one blocker", "a long blocker"}, {"two blockers"}},
        {"two blockers, either first",
         board6({{0, 3, 2, 1}, {2, 2, 1, 2}, {4, 3, 1, 2}}),
         {"two blockers"},
         {"one blocker", "blockers in order", "make room"}},
        {"back up", backUpBoard(), {"back up", "make room", "a chain", "a long chain"}, {"twice", "two blockers", "all together"}},
        {"twice", twiceBoard(), {"twice", "make room", "a chain", "a long blocker"}, {"back up", "a long chain", "two blockers"}},
    };
    for (const Case& c : cases) {
        const Lesson l = lesson(c.board);
        for (const std::string& name : c.hold) {
            EXPECT_TRUE(idea(name).holds(l)) << c.what << ": " << name;
        }
        for (const std::string& name : c.fail) {
            EXPECT_FALSE(idea(name).holds(l)) << c.what << ": " << name;
        }
    }
}

TEST(LevelgenTeaching, EachLevelOfThePackShowsItsOwnIdeaAndNoLaterOne) {
    const Lesson longOne = lesson(board6({{0, 3, 2, 1}, {2, 1, 1, 3}}));
    EXPECT_EQ(teachingFault(longOne, ideaIndex("a long blocker")), "");
    EXPECT_NE(teachingFault(longOne, ideaIndex("one blocker")), "") << "a long blocker is the next level's idea";
    const Lesson twice = lesson(twiceBoard());
    EXPECT_NE(teachingFault(twice, ideaIndex("make room")), "") << "moving a block twice comes later than making room";
    EXPECT_EQ(teachingFault(twice, ideaIndex("twice")), "");
    EXPECT_NE(teachingFault(lesson(backUpBoard()), ideaIndex("a long chain")), "") << "it backs up, a later idea";
    EXPECT_EQ(teachingFault(lesson(backUpBoard()), ideaIndex("back up")), "");
}

}  // namespace
