// The occupancy grid and its sliding-range queries, on the pure grid alone.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "puzzle/grid.h"

using puzzle::Grid;

namespace {
// Checks the occupancy grid by building small boards by hand and comparing its answers with tables
// of expected values. gridOf sizes a grid and writes 1 into the listed cells, then the tests ask
// how far a block may slide, mark and clear a block's cells, or resize the grid. A block is given
// by a type and an anchor cell: types 1 and 2 cover two cells in x, 3 two in y, 4 three in x and 5
// three in y.
Grid gridOf(int w, int h, const std::vector<std::pair<int, int>>& occupied = {}) {
    Grid g;
    g.reset(w, h);
    for (auto [x, y] : occupied) g[x][y] = 1;
    return g;
}
}  // namespace

TEST(Grid, RangeQueriesOnTheListedBoards) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::pair<int, int>> occupied;
        int type, tx, ty;
        int left, right;
    };
    // The last two numbers are anchor positions along the sliding axis, not distances. On an empty
    // row of 6 a two-cell block reaches anchor 4, as 4 + 2 = 6. With cell (3, 2) taken it stops at
    // anchor 1, where it covers columns 1 and 2.
    const std::vector<Case> cases{
        {"empty, start block", 6, 6, {}, 1, 0, 2, 0, 4},
        {"blocker right next", 6, 6, {{3, 2}}, 1, 0, 2, 0, 1},
        {"blocker one further", 6, 6, {{4, 2}}, 1, 0, 2, 0, 2},
        {"long horizontal", 6, 6, {}, 4, 1, 0, 0, 3},
        {"long vertical", 6, 6, {}, 5, 2, 0, 0, 3},
        {"vertical above a blocker", 6, 6, {{2, 1}}, 3, 2, 3, 2, 4},
        {"5x7 long vertical", 5, 7, {}, 5, 0, 0, 0, 4},
        {"5x7 vertical", 5, 7, {}, 3, 0, 0, 0, 5},
        {"5x7 long horizontal", 5, 7, {}, 4, 0, 0, 0, 2},
        {"at the far end", 6, 6, {}, 2, 4, 5, 0, 4},
        {"unknown type 0", 6, 6, {}, 0, 2, 2, 0, 0},
        {"unknown type 6", 6, 6, {}, 6, 2, 2, 0, 0},
        {"negative start", 6, 6, {}, 1, -1, 0, 0, 4},
        {"start past the end", 6, 6, {}, 1, 5, 0, 0, 0},
        {"a cell holding 2 is free", 6, 6, {}, 1, 0, 2, 0, 4},
        // Anchors far outside the int-sized board: answered at once, without overflow or a long scan.
        {"anchor at INT_MAX", 6, 6, {}, 1, INT_MAX, 2, 0, 0},
        {"anchor at INT_MIN", 6, 6, {}, 4, INT_MIN, 2, 0, 3},
        {"vertical anchor at INT_MAX", 6, 6, {}, 5, 1, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        Grid g = gridOf(c.w, c.h, c.occupied);
        // The table can only place cells holding 1, so the 2 is written here. The text must match
        // the table's entry exactly, or the case runs on an empty board.
        if (std::string(c.what) == "a cell holding 2 is free") g[3][2] = 2;
        EXPECT_EQ(g.left(c.type, c.tx, c.ty), c.left) << c.what;
        EXPECT_EQ(g.right(c.type, c.tx, c.ty), c.right) << c.what;
    }
}

TEST(Grid, MarkingCoversTheCellsOfEachTypeAndSkipsCellsOutside) {
    struct Case {
        int type, tx, ty;
        std::vector<std::pair<int, int>> cells;
        int skipped;
    };
    // Listed cells plus skipped ones add up to the type's length. Types 0 and 6 still mark their
    // anchor cell. From INT_MAX - 1 the third cell's column no longer fits an int.
    for (const Case& c : std::vector<Case>{{1, 1, 2, {{1, 2}, {2, 2}}, 0},
                                           {2, 1, 2, {{1, 2}, {2, 2}}, 0},
                                           {3, 1, 2, {{1, 2}, {1, 3}}, 0},
                                           {4, 1, 2, {{1, 2}, {2, 2}, {3, 2}}, 0},
                                           {5, 1, 2, {{1, 2}, {1, 3}, {1, 4}}, 0},
                                           {0, 1, 2, {{1, 2}}, 0},
                                           {6, 1, 2, {{1, 2}}, 0},
                                           {4, 4, 5, {{4, 5}, {5, 5}}, 1},  // one column past the edge
                                           {5, -1, -3, {}, 3},
                                           {4, INT_MAX - 1, 0, {}, 3},
                                           {5, 0, INT_MAX, {}, 3}}) {
        Grid g = gridOf(6, 6);
        EXPECT_EQ(g.setBlock(c.type, c.tx, c.ty, 1), c.skipped) << c.type << " at " << c.tx << "," << c.ty;
        // The sum over the whole board catches cells marked in excess, which the check of the
        // listed cells alone would miss.
        int marked = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) marked += g[x][y];
        EXPECT_EQ(marked, int(c.cells.size())) << c.type;
        for (auto [x, y] : c.cells) EXPECT_TRUE(g.occupied(x, y)) << c.type;
        // Clearing from the same anchor has to undo the marking completely, also for blocks partly
        // or wholly outside.
        g.setBlock(c.type, c.tx, c.ty, 0);
        EXPECT_EQ(g, gridOf(6, 6)) << c.type;
    }
}

TEST(Grid, OwnsItsSizeWithinTheLargestBoard) {
    Grid g;
    EXPECT_TRUE(g.reset(20, 1));
    EXPECT_EQ(g.width(), 20);
    // A refused size still leaves a defined grid: too large a side is cut to kMaxSide, a negative
    // one to 0.
    EXPECT_FALSE(g.reset(3000, 3000));
    EXPECT_EQ(g.width(), puzzle::kMaxSide);
    EXPECT_EQ(g.height(), puzzle::kMaxSide);
    EXPECT_FALSE(g.reset(-4, 6));
    EXPECT_EQ(g.width(), 0);
    EXPECT_EQ(g.right(1, 0, 0), 0);  // an empty grid: nothing to slide on
    EXPECT_FALSE(g.occupied(0, 0));
}
