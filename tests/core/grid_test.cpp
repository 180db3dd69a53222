// The occupancy grid and its sliding-range queries.
#include "CoreFixture.h"

class Grid : public CoreFixture {
protected:
    TavrelData& grid(int w, int h) {
        game().blockSizex = w;
        game().blockSizey = h;
        auto& t = TavrelData::getInstance();
        t.resetBlocks();
        return t;
    }
};

TEST_F(Grid, RangeQueriesOnTheListedBoards) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<std::pair<int, int>> occupied;
        int type, tx, ty;
        int left, right;
    };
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
    };
    for (const Case& c : cases) {
        auto& t = grid(c.w, c.h);
        for (auto [x, y] : c.occupied) t.blockState[x][y] = 1;
        EXPECT_EQ(t.getleft(c.type, c.tx, c.ty), c.left) << c.what;
        EXPECT_EQ(t.getright(c.type, c.tx, c.ty), c.right) << c.what;
    }
}

TEST_F(Grid, OnlyTheValueOneBlocks) {
    auto& t = grid(6, 6);
    t.blockState[3][2] = 2;
    EXPECT_EQ(t.getright(1, 0, 2), 4);
    t.blockState[1][2] = 1;
    EXPECT_EQ(t.getleft(2, 3, 2), 2);
}

TEST_F(Grid, MarkingCoversTheCellsOfEachType) {
    struct Case {
        int type;
        std::vector<std::pair<int, int>> cells;
    };
    for (const Case& c : std::vector<Case>{{1, {{1, 2}, {2, 2}}},
                                           {2, {{1, 2}, {2, 2}}},
                                           {3, {{1, 2}, {1, 3}}},
                                           {4, {{1, 2}, {2, 2}, {3, 2}}},
                                           {5, {{1, 2}, {1, 3}, {1, 4}}},
                                           {0, {{1, 2}}},
                                           {6, {{1, 2}}}}) {
        auto& t = grid(6, 6);
        t.setBlockState(c.type, 1, 2, 1);
        int marked = 0;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y) marked += t.blockState[x][y];
        EXPECT_EQ(marked, int(c.cells.size())) << c.type;
        for (auto [x, y] : c.cells) EXPECT_EQ(t.blockState[x][y], 1) << c.type;
        t.setBlockState(c.type, 1, 2, 0);
        for (auto [x, y] : c.cells) EXPECT_EQ(t.blockState[x][y], 0) << c.type;
    }
}

TEST_F(Grid, CellsOutsideTheBoardAreSkippedAndLogged) {
    auto& t = grid(6, 6);
    t.setBlockState(4, 4, 5, 1);  // covers (4,5), (5,5) and (6,5), one column past the edge
    EXPECT_EQ(t.blockState[4][5], 1);
    EXPECT_EQ(t.blockState[5][5], 1);
    EXPECT_TRUE(engine::log::contains("cell (6, 5) is outside the 6 by 6 board"));
    t.setBlockState(5, -1, -3, 1);  // wholly outside: nothing written, nothing broken
    EXPECT_EQ(t.width(), 6);
    EXPECT_EQ(t.height(), 6);
}
