// Tests of the solver library: record reading and writing, board checks, moves, solve on both paths, clusters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {

using namespace puzzle;

// The example record the level editor writes for a 6x6 board.
constexpr const char* kExampleRecord =
    R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":0,"w":1,"h":3},{"x":1,"y":5,"w":2,"h":1}],"e":{"x":6,"y":2},"w":6,"h":6})";

// The hardest known 6x6 start of this block set: 51 moves, a cluster of 4780 positions.
constexpr const char* kHardest51 =
    R"({"b":[{"x":3,"y":3,"w":2,"h":1},{"x":0,"y":3,"w":1,"h":3},{"x":1,"y":5,"w":2,"h":1},{"x":4,"y":4,"w":1,"h":2},{"x":1,"y":3,"w":1,"h":2},{"x":2,"y":3,"w":1,"h":2},{"x":5,"y":2,"w":1,"h":3},{"x":0,"y":2,"w":3,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":2,"y":0,"w":1,"h":2},{"x":4,"y":1,"w":2,"h":1},{"x":0,"y":0,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

Board board(int w, int h, std::vector<Block> blocks) {
    Board b;
    b.w = w;
    b.h = h;
    b.blocks = std::move(blocks);
    b.exitX = w;
    b.exitY = b.blocks.empty() ? 0 : b.blocks.front().y;
    return b;
}

SearchOptions on(Path p) {
    SearchOptions o;
    o.path = p;
    return o;
}

// Plays the path on a copy of the board: every move legal, the last one brings the start block out.
void expectValidSolution(const Board& start, const Solution& sol) {
    ASSERT_TRUE(sol.solvable);
    ASSERT_EQ(static_cast<int>(sol.path.size()), sol.moves);
    Board b = start;
    for (const Move& m : sol.path) {
        ASSERT_TRUE(applyMove(b, m)) << "illegal move of block " << m.block << " from " << m.from << " to " << m.to;
    }
    EXPECT_TRUE(isSolved(b));
    if (!sol.path.empty()) {
        EXPECT_EQ(sol.path.back().block, 0);
        EXPECT_EQ(sol.path.back().to, start.exitX - 2);
    }
}

// Small deterministic generator of random boards for the cross-checks.
struct Lcg {
    std::uint64_t s;
    int below(int n) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((s >> 33) % static_cast<std::uint64_t>(n));
    }
};

Board randomBoard(Lcg& rng, int w, int h, int blockers) {
    Board b = board(w, h, {Block{rng.below(w - 2), rng.below(h), 2, 1}});
    const Block shapes[4] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};
    for (int i = 0; i < blockers * 4 && static_cast<int>(b.blocks.size()) <= blockers; ++i) {
        Block nb = shapes[rng.below(4)];
        nb.x = rng.below(w - nb.w + 1);
        nb.y = rng.below(h - nb.h + 1);
        Board t = b;
        t.blocks.push_back(nb);
        if (checkBoard(t).empty()) {
            b = t;
        }
    }
    return b;
}

TEST(SolverRecord, ReadsAndWritesTheEditorFormat) {
    const auto b = parseRecord(kExampleRecord);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->w, 6);
    EXPECT_EQ(b->h, 6);
    ASSERT_EQ(b->blocks.size(), 3u);
    EXPECT_EQ(b->blocks[1], (Block{3, 0, 1, 3}));
    EXPECT_EQ(b->exitX, 6);
    EXPECT_EQ(b->exitY, 2);
    EXPECT_EQ(writeRecord(*b), kExampleRecord);
    const std::string withMoves = writeRecord(*b, 23);
    EXPECT_EQ(withMoves, std::string(kExampleRecord).substr(0, std::string(kExampleRecord).size() - 1) + R"(,"s":{"moves":23}})");
    EXPECT_EQ(parseRecord(withMoves), b);
    EXPECT_EQ(parseStoredMoves(withMoves), 23);
    EXPECT_EQ(parseStoredMoves(kExampleRecord), std::nullopt);
}

TEST(SolverRecord, ReadsNumbersByTheRecordRules) {
    const auto b = parseRecord(R"({"w":6.9,"h":"7","b":[{"x":"abc","y":1,"w":2,"h":1}],"e":{"x":6.0,"y":1}})"
                               "\r");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->w, 6);
    EXPECT_EQ(b->h, 7);
    EXPECT_EQ(b->blocks.front(), (Block{0, 1, 2, 1}));
    EXPECT_EQ(b->exitX, 6);
    const auto empty = parseRecord(R"({"w":5})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->blocks.empty());
    EXPECT_EQ(empty->exitX, 0);
    const auto huge = parseRecord(R"({"w":1e30,"h":-99999999999,"b":[7,{"x":true}]})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->w, 0);
    EXPECT_EQ(huge->h, 0);
    ASSERT_EQ(huge->blocks.size(), 2u);
    EXPECT_EQ(huge->blocks[0], (Block{0, 0, 0, 0}));
    EXPECT_FALSE(solve(*huge).solvable);
    EXPECT_FALSE(parseRecord("not json"));
    EXPECT_FALSE(parseRecord("[1,2]"));
}

TEST(SolverRecord, ChecksBoards) {
    EXPECT_EQ(checkEditorRecord(*parseRecord(kExampleRecord)), "");
    EXPECT_NE(checkBoard(board(6, 6, {})), "");
    EXPECT_NE(checkBoard(board(6, 6, {{0, 0, 1, 2}})), "");                // no 2x1 start block
    EXPECT_NE(checkBoard(board(6, 6, {{0, 2, 2, 1}, {1, 1, 1, 2}})), "");  // overlap
    EXPECT_NE(checkBoard(board(6, 6, {{0, 2, 2, 1}, {5, 5, 1, 2}})), "");  // outside
    EXPECT_NE(checkBoard(board(6, 6, {{0, 2, 2, 1}, {3, 3, 2, 2}})), "");  // not a block shape
    Board wrongRow = board(6, 6, {{0, 2, 2, 1}});
    wrongRow.exitY = 3;
    EXPECT_NE(checkBoard(wrongRow), "");
    Board innerExit = board(6, 6, {{0, 2, 2, 1}});
    innerExit.exitX = 5;
    EXPECT_EQ(checkBoard(innerExit), "");
    EXPECT_NE(checkEditorRecord(innerExit), "");
}

TEST(SolverRecord, CanonicalOrderKeepsTheStartBlockFirst) {
    const Board b = board(6, 6, {{0, 3, 2, 1}, {4, 0, 1, 3}, {0, 0, 3, 1}, {2, 4, 1, 2}, {3, 5, 2, 1}});
    const Board c = canonical(b);
    ASSERT_EQ(c.blocks.size(), b.blocks.size());
    EXPECT_EQ(c.blocks[0], b.blocks[0]);
    EXPECT_EQ(c.blocks[1], (Block{0, 0, 3, 1}));
    EXPECT_EQ(c.blocks[2], (Block{3, 5, 2, 1}));
    EXPECT_EQ(c.blocks[3], (Block{2, 4, 1, 2}));
    EXPECT_EQ(c.blocks[4], (Block{4, 0, 1, 3}));
}

TEST(SolverMoves, LegalMovesOnly) {
    Board b = *parseRecord(kExampleRecord);
    EXPECT_FALSE(isLegalMove(b, {0, 0, 4}));  // the long vertical block stands in the way
    EXPECT_TRUE(isLegalMove(b, {0, 0, 1}));
    EXPECT_FALSE(isLegalMove(b, {1, 1, 3}));  // wrong from
    EXPECT_FALSE(isLegalMove(b, {1, 0, 4}));  // past the top edge
    EXPECT_FALSE(isLegalMove(b, {7, 0, 1}));  // no such block
    EXPECT_TRUE(applyMove(b, {1, 0, 3}));
    EXPECT_EQ(b.blocks[1].y, 3);
    EXPECT_FALSE(applyMove(b, {2, 1, 3}));  // (1,5) 2x1 would run into the vertical block at column 3
    EXPECT_TRUE(startHasClearPath(b));
    EXPECT_TRUE(applyMove(b, {0, 0, 4}));
    EXPECT_TRUE(isSolved(b));
}

TEST(SolverSearch, KnownMinimum) {
    const Board b = *parseRecord(kExampleRecord);
    EXPECT_FALSE(startHasClearPath(b));
    for (Path p : {Path::Auto, Path::Mask64, Path::Mask128, Path::General}) {
        const Solution sol = solve(b, on(p));
        EXPECT_EQ(sol.moves, 2);
        expectValidSolution(b, sol);
    }
    // Already solved: no move; a clear path: one move.
    EXPECT_EQ(solve(board(6, 6, {{4, 2, 2, 1}})).moves, 0);
    EXPECT_EQ(solve(board(6, 6, {{0, 2, 2, 1}, {3, 3, 1, 3}})).moves, 1);
}

TEST(SolverSearch, Unsolvable) {
    // A horizontal block in the exit row, right of the start block, can never let it pass.
    const Board b = board(6, 6, {{0, 3, 2, 1}, {3, 3, 2, 1}, {2, 0, 1, 3}});
    for (Path p : {Path::Mask64, Path::General}) {
        const Solution sol = solve(b, on(p));
        EXPECT_FALSE(sol.solvable);
        EXPECT_EQ(sol.moves, -1);
        EXPECT_TRUE(sol.path.empty());
        EXPECT_TRUE(sol.complete);
        const ClusterGrade g = gradeCluster(b, on(p));
        EXPECT_TRUE(g.complete);
        EXPECT_FALSE(g.solvable);
        EXPECT_EQ(g.hardestMoves, -1);
        EXPECT_GT(g.size, 1u);
    }
    // Boards the solver cannot take are unsolvable too.
    EXPECT_FALSE(solve(board(6, 6, {{0, 2, 2, 1}, {1, 1, 1, 2}})).solvable);
    EXPECT_FALSE(solve(board(6, 6, {})).solvable);
}

TEST(SolverSearch, HardestKnownStartOnBothPaths) {
    const Board b = *parseRecord(kHardest51);
    EXPECT_EQ(autoPath(b), Path::Mask64);
    const Solution fast = solve(b);
    EXPECT_EQ(fast.moves, 51);
    expectValidSolution(b, fast);
    const Solution general = solve(b, on(Path::General));
    EXPECT_EQ(general.moves, 51);
    expectValidSolution(b, general);
    const Solution wide = solve(b, on(Path::Mask128));
    EXPECT_EQ(wide.moves, 51);
    expectValidSolution(b, wide);

    const ClusterGrade g = gradeCluster(b);
    EXPECT_TRUE(g.solvable);
    EXPECT_EQ(g.size, 4780u);
    EXPECT_EQ(g.startMoves, 51);
    EXPECT_EQ(g.hardestMoves, 51);
    EXPECT_EQ(solve(g.hardest).moves, 51);
    const ClusterGrade gg = gradeCluster(b, on(Path::General));
    EXPECT_EQ(gg.size, g.size);
    EXPECT_EQ(gg.hardest, g.hardest);
    EXPECT_EQ(gg.solutions, g.solutions);
    EXPECT_EQ(gg.clusterKey, g.clusterKey);
}

TEST(SolverSearch, OtherBoardSizes) {
    // 7 wide, 5 high: in row 2, a vertical block held by a 3x1 below and a 2x1 above (two moves to clear), and a
    // second vertical block (one move); then the start block goes out: 4 moves.
    const Board b75 = board(7, 5, {{0, 2, 2, 1}, {3, 1, 1, 2}, {2, 0, 3, 1}, {3, 3, 2, 1}, {5, 2, 1, 2}});
    EXPECT_EQ(checkBoard(b75), "");
    EXPECT_EQ(autoPath(b75), Path::Mask64);
    const Solution s75 = solve(b75);
    expectValidSolution(b75, s75);
    const Solution g75 = solve(b75, on(Path::General));
    expectValidSolution(b75, g75);
    EXPECT_EQ(s75.moves, g75.moves);
    EXPECT_EQ(s75.moves, 4);

    // 20 x 20 takes the general path: three blockers stacked in column 10 over the start block's row.
    Board b20 = board(20, 20, {{0, 9, 2, 1}, {10, 9, 1, 3}, {10, 6, 1, 3}, {10, 12, 1, 3}, {9, 15, 3, 1}});
    EXPECT_EQ(checkBoard(b20), "");
    EXPECT_EQ(autoPath(b20), Path::General);
    const Solution s20 = solve(b20);
    expectValidSolution(b20, s20);
    EXPECT_EQ(s20.moves, 3);  // (10,6) down, (10,9) down, then the start block out
}

TEST(SolverSearch, PathsAgreeOnRandomBoards) {
    Lcg rng{12345};
    Searcher s;
    int solvable = 0;
    SearchOptions fastOpt = on(Path::Mask64), wideOpt = on(Path::Mask128), generalOpt = on(Path::General);
    fastOpt.maxPositions = wideOpt.maxPositions = generalOpt.maxPositions = 3000;
    for (int i = 0; i < 60; ++i) {
        const int w = 5 + rng.below(3);
        const int h = 5 + rng.below(3);
        const Board b = randomBoard(rng, w, h, 4 + rng.below(8));
        ASSERT_EQ(checkBoard(b), "");
        const ClusterGrade gf = s.grade(b, fastOpt);
        const ClusterGrade gg = s.grade(b, generalOpt);
        const ClusterGrade gw = s.grade(b, wideOpt);
        ASSERT_EQ(gf.complete, gg.complete);
        ASSERT_EQ(gw.complete, gg.complete);
        if (!gf.complete) {
            continue;  // keep the test quick (sanitizer builds too): clusters of up to 3000 positions
        }
        const Solution fast = s.solve(b, fastOpt);
        const Solution general = s.solve(b, generalOpt);
        const Solution wide = s.solve(b, wideOpt);
        ASSERT_EQ(fast.solvable, general.solvable) << writeRecord(b);
        ASSERT_EQ(fast.moves, general.moves) << writeRecord(b);
        ASSERT_EQ(wide.moves, general.moves) << writeRecord(b);
        if (fast.solvable) {
            ++solvable;
            expectValidSolution(b, fast);
            expectValidSolution(b, general);
        }
        ASSERT_EQ(gf.size, gg.size);
        ASSERT_EQ(gw.size, gg.size);
        ASSERT_EQ(gw.clusterKey, gg.clusterKey);
        ASSERT_EQ(gw.hardest, gg.hardest);
        ASSERT_EQ(gf.hardestMoves, gg.hardestMoves);
        ASSERT_EQ(gf.startMoves, fast.moves);
        ASSERT_EQ(gf.clusterKey, gg.clusterKey);
        ASSERT_EQ(gf.hardest, gg.hardest);
    }
    EXPECT_GT(solvable, 10);
}

// Boards of 8 x 8 and 9 x 9 (the 128-bit space and, for 9 x 9, no 64-bit one) answer as the general space does.
TEST(SolverSearch, WideBoardsAgreeWithTheGeneralPath) {
    Lcg rng{777};
    Searcher s;
    int solvable = 0;
    for (int i = 0; i < 40; ++i) {
        const int side = 8 + rng.below(2);
        const Board b = randomBoard(rng, side, side, 8 + rng.below(6));
        ASSERT_EQ(checkBoard(b), "");
        EXPECT_EQ(autoPath(b), side == 9 ? Path::Mask128 : Path::Mask64);
        SearchOptions wideOpt = on(Path::Mask128), generalOpt = on(Path::General);
        wideOpt.maxPositions = generalOpt.maxPositions = 20000;
        const Solution wide = s.solve(b, wideOpt);
        const Solution general = s.solve(b, generalOpt);
        if (!wide.complete || !general.complete) {
            continue;  // keep the test quick: searches of up to 20000 positions
        }
        ASSERT_EQ(wide.moves, general.moves) << writeRecord(b);
        if (wide.solvable) {
            ++solvable;
            expectValidSolution(b, wide);
        }
    }
    EXPECT_GT(solvable, 10);
}

// A position limit only ever stops a search sooner: under any limit a search answers exactly as without one, or
// stops without an answer. The boards of 8 x 8 and 9 x 9 are some the editor's worker once gave up on at 131072
// positions: the board of 11 blocks and the one of 6 moves because the search then finished early only while a
// pessimistic count stayed under the limit, the other two because they need more positions than that. Each is
// answered within the positions the worker's 256 MB hold now.
TEST(SolverSearch, ALimitOnlyStopsTheSearchSooner) {
    struct Case {
        const char* name;
        const char* record;
        int moves;
    };
    const Case cases[] = {
        {"nine, 11 blocks",
         R"({"b":[{"x":2,"y":5,"w":2,"h":1},{"x":3,"y":1,"w":3,"h":1},{"x":0,"y":6,"w":1,"h":2},{"x":6,"y":5,"w":1,"h":2},{"x":5,"y":8,"w":2,"h":1},{"x":8,"y":3,"w":1,"h":3},{"x":5,"y":2,"w":1,"h":2},{"x":2,"y":2,"w":1,"h":2},{"x":3,"y":2,"w":1,"h":2},{"x":1,"y":5,"w":1,"h":2},{"x":7,"y":4,"w":1,"h":2}],"e":{"x":9,"y":5},"w":9,"h":9})",
         4},
        {"nine, 14 blocks",
         R"({"b":[{"x":6,"y":7,"w":2,"h":1},{"x":5,"y":4,"w":3,"h":1},{"x":3,"y":6,"w":1,"h":3},{"x":7,"y":5,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1},{"x":1,"y":0,"w":2,"h":1},{"x":1,"y":4,"w":2,"h":1},{"x":7,"y":0,"w":1,"h":2},{"x":6,"y":3,"w":3,"h":1},{"x":4,"y":4,"w":1,"h":2},{"x":6,"y":5,"w":1,"h":2},{"x":8,"y":6,"w":1,"h":2},{"x":0,"y":5,"w":2,"h":1},{"x":0,"y":7,"w":3,"h":1}],"e":{"x":9,"y":7},"w":9,"h":9})",
         7},
        {"eight, 8 moves",
         R"({"b":[{"x":0,"y":6,"w":2,"h":1},{"x":6,"y":5,"w":1,"h":3},{"x":2,"y":4,"w":1,"h":2},{"x":4,"y":1,"w":3,"h":1},{"x":3,"y":6,"w":1,"h":2},{"x":6,"y":2,"w":1,"h":3},{"x":5,"y":2,"w":1,"h":2},{"x":3,"y":1,"w":1,"h":2},{"x":0,"y":2,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1},{"x":5,"y":6,"w":1,"h":2},{"x":2,"y":2,"w":1,"h":2},{"x":4,"y":0,"w":2,"h":1},{"x":7,"y":5,"w":1,"h":3}],"e":{"x":8,"y":6},"w":8,"h":8})",
         8},
        {"eight, 6 moves",
         R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":2,"y":7,"w":2,"h":1},{"x":4,"y":0,"w":3,"h":1},{"x":5,"y":3,"w":1,"h":2},{"x":4,"y":4,"w":1,"h":3},{"x":6,"y":5,"w":2,"h":1},{"x":5,"y":5,"w":1,"h":2},{"x":0,"y":1,"w":1,"h":2},{"x":1,"y":4,"w":2,"h":1},{"x":3,"y":2,"w":1,"h":2},{"x":1,"y":0,"w":3,"h":1},{"x":7,"y":2,"w":1,"h":3},{"x":2,"y":1,"w":3,"h":1},{"x":3,"y":4,"w":1,"h":3}],"e":{"x":8,"y":3},"w":8,"h":8})",
         6},
        {"the hardest 6 x 6", kHardest51, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board b = *parseRecord(c.record);
        const Solution free = solve(b);
        ASSERT_TRUE(free.solvable);
        EXPECT_EQ(free.moves, c.moves);
        bool answered = false;
        EXPECT_LT(free.expanded, positionsWithin(b, std::size_t{256} << 20));
        for (std::size_t limit = 16; limit <= (std::size_t{1} << 20); limit *= 4) {
            SearchOptions o;
            o.maxPositions = limit;
            const Solution capped = solve(b, o);
            if (capped.complete) {
                EXPECT_EQ(capped.moves, free.moves) << limit;
                EXPECT_EQ(capped.path, free.path) << limit;
                EXPECT_EQ(capped.expanded, free.expanded) << limit;
            } else {
                EXPECT_FALSE(capped.solvable) << limit;
                EXPECT_FALSE(answered) << limit << ": a larger limit stopped where a smaller one answered";
            }
            answered = capped.complete;
        }
        EXPECT_TRUE(answered);
    }
}

// One searcher keeps its set of keys from search to search and only marks which keys are the current search's:
// after hundreds of searches, and between boards whose keys may and may not carry that mark (the 8 x 8 board of
// 19 blocks packs 57 bits), every answer is the one a fresh searcher gives.
TEST(SolverSearch, ASearcherAnswersAsAFreshOneAfterManySearches) {
    const Board dense = *parseRecord(
        R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":3,"y":3,"w":1,"h":3},{"x":5,"y":2,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":3},{"x":2,"y":0,"w":1,"h":3},{"x":0,"y":6,"w":2,"h":1},{"x":5,"y":4,"w":1,"h":2},{"x":1,"y":4,"w":2,"h":1},{"x":2,"y":7,"w":3,"h":1},{"x":4,"y":3,"w":1,"h":3},{"x":6,"y":0,"w":2,"h":1},{"x":7,"y":5,"w":1,"h":3},{"x":6,"y":3,"w":1,"h":2},{"x":0,"y":3,"w":1,"h":3},{"x":2,"y":5,"w":1,"h":2},{"x":7,"y":1,"w":1,"h":2},{"x":4,"y":1,"w":1,"h":2},{"x":3,"y":6,"w":3,"h":1},{"x":3,"y":0,"w":3,"h":1}],"e":{"x":8,"y":3},"w":8,"h":8})");
    ASSERT_EQ(autoPath(dense), Path::Mask64);
    const Board boards[] = {*parseRecord(kHardest51), *parseRecord(kExampleRecord), dense};
    std::vector<Solution> fresh;
    for (const Board& b : boards) {
        fresh.push_back(solve(b));
    }
    EXPECT_EQ(fresh.back().moves, 10);
    Searcher s;
    for (int round = 0; round < 300; ++round) {
        // The two boards of narrow keys in turns past the last mark, then all three in turns.
        const std::size_t i = static_cast<std::size_t>(round) % (round < 270 ? 2 : std::size(boards));
        const Solution again = s.solve(boards[i]);
        ASSERT_EQ(again.moves, fresh[i].moves) << "round " << round;
        ASSERT_EQ(again.expanded, fresh[i].expanded) << "round " << round;
    }
}

TEST(SolverCluster, EnumerationAndKeys) {
    const Board b = *parseRecord(kExampleRecord);
    const std::vector<Board> all = enumerateCluster(b);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), b);
    Searcher s;
    const ClusterGrade g = s.grade(b);
    EXPECT_EQ(all.size(), g.size);
    EXPECT_EQ(s.lastClusterSize(), g.size);
    // Every position of the cluster has the same key, and its own distance to the goal.
    for (std::size_t i = 0; i < all.size(); i += 7) {
        EXPECT_EQ(clusterKey(all[i]), g.clusterKey);
    }
    for (std::size_t i = 0; i < s.lastClusterSize(); i += 5) {
        EXPECT_EQ(solve(s.lastClusterPosition(i)).moves, s.lastClusterMoves(i));
    }
    // Another block set is another cluster; so is a position the blocks cannot reach (a block on the other side).
    EXPECT_NE(clusterKey(board(6, 6, {{0, 2, 2, 1}, {3, 0, 1, 3}})), g.clusterKey);
    const Board left = board(6, 6, {{0, 3, 2, 1}, {3, 3, 2, 1}});
    const Board right = board(6, 6, {{2, 3, 2, 1}, {0, 3, 2, 1}});
    EXPECT_NE(clusterKey(left), clusterKey(right));
    // The hardest start: the 2x1 at the top over column 3 holds the long vertical block down: 3 moves.
    EXPECT_EQ(g.startMoves, 2);
    EXPECT_EQ(g.hardestMoves, 3);
    EXPECT_EQ(solve(g.hardest).moves, 3);
    EXPECT_GE(g.solutions, 1u);
}

// The forward search leaves out the moves it can prove lead to positions stored already; the backward search of
// grading walks every edge. Every position of the 51-move cluster (from 0 to 51 moves) gets the same distance
// from both, on both paths, and a path that plays.
TEST(SolverCluster, ForwardAndBackwardSearchAgreeOnEveryPosition) {
    const Board b = *parseRecord(kHardest51);
    for (const auto& [path, stride] : {std::pair{Path::Mask64, 1}, std::pair{Path::General, 9}}) {
        Searcher grader, solver;
        const ClusterGrade g = grader.grade(b, on(path));
        ASSERT_EQ(g.size, 4780u);
        for (std::size_t i = 0; i < grader.lastClusterSize(); i += static_cast<std::size_t>(stride)) {
            const Board pos = grader.lastClusterPosition(i);
            const Solution sol = solver.solve(pos, on(path));
            ASSERT_EQ(sol.moves, grader.lastClusterMoves(i)) << writeRecord(pos);
            expectValidSolution(pos, sol);
        }
    }
}

TEST(SolverCluster, StopsAtThePositionLimit) {
    const Board b = *parseRecord(kHardest51);
    SearchOptions small;
    small.maxPositions = 100;
    const ClusterGrade g = gradeCluster(b, small);
    EXPECT_FALSE(g.complete);
    EXPECT_FALSE(g.solvable);
    const Solution sol = solve(b, small);
    EXPECT_FALSE(sol.complete);
    EXPECT_FALSE(sol.solvable);
    EXPECT_LE(enumerateCluster(b, small).size(), 100u);
}

}  // namespace
