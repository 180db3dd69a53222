// The game's holder of the occupancy grid: sized from the level played, with log lines for cells outside.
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

TEST_F(Grid, CellsOutsideTheBoardAreSkippedAndLogged) {
    auto& t = grid(6, 6);
    t.setBlockState(4, 4, 5, 1);  // covers (4,5), (5,5) and (6,5), one column past the edge
    EXPECT_EQ(t.blockState[4][5], 1);
    EXPECT_EQ(t.blockState[5][5], 1);
    EXPECT_TRUE(engine::log::contains("block of type 4 at (4, 5): 1 of its cells lie outside the 6 by 6 board"));
    t.setBlockState(5, -1, -3, 1);  // wholly outside: nothing written, nothing broken
    EXPECT_EQ(t.width(), 6);
    EXPECT_EQ(t.height(), 6);
    grid(3000, 3000);
    EXPECT_EQ(t.width(), puzzle::kMaxSide);
    EXPECT_TRUE(engine::log::contains("board size 3000 x 3000 is outside 0..20"));
}
