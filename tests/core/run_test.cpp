// The run's board in play: started from a record, kept for resuming after every change, resumed in a new run, a kept
// board that does not fit dropped with a log line, and the occupancy grid the game reads following its blocks.
#include "CoreFixture.h"

namespace {
// A 6 x 6 board: start block (0, 2), a vertical 1 x 2 blocker at (4, 1), a horizontal 3 x 1 at (0, 5).
puzzle::Board record() {
    return *puzzle::parseRecord(
        R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":2},{"x":0,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2}})");
}
}  // namespace

class RunBoard : public CoreFixture {
protected:
    void startLevel(int d, int l, bool keep = true) {
        game().difficulty = d;
        game().cLevel = l;
        run().startBoard(record(), 2, 6, 2, keep);
    }
    puzzle::Release slide(int block, int x, int y) {
        if (!run().board.hold(block)) return puzzle::Release::Refused;
        return run().releaseBlock(block, x, y);
    }
};

TEST_F(RunBoard, EveryChangeIsKeptAndANewRunGoesOnFromIt) {
    startLevel(2, 7);
    ASSERT_EQ(slide(1, 4, 3), puzzle::Release::Moved);
    ASSERT_EQ(slide(0, 2, 2), puzzle::Release::Moved);
    ASSERT_TRUE(run().takeBack());
    game().tipRemain = 0;
    EXPECT_EQ(run().takeHint(), -1);  // none left: nothing is taken
    game().tipRemain = 2;
    EXPECT_EQ(run().takeHint(), 1);
    EXPECT_EQ(game().tipRemain, 1);
    EXPECT_EQ(run().progress.load({}).tipRemain, 1);
    const std::string kept = run().board.saved();
    EXPECT_EQ(run().progress.keptBoard(2, 7), kept);
    EXPECT_FALSE(run().progress.keptBoard(2, 8));

    freshRun();
    startLevel(2, 8);
    EXPECT_EQ(run().board.moves(), 0);  // another level has none
    startLevel(2, 7);
    EXPECT_EQ(run().board.saved(), kept);
    EXPECT_TRUE(engine::log::contains("resume: difficulty 2 level 8 goes on after 1 moves"));
    run().dropKeptBoard();
    EXPECT_FALSE(run().progress.keptBoard(2, 7));
}

TEST_F(RunBoard, AKeptBoardThatDoesNotFitIsDroppedWithALogLine) {
    for (const char* text : {R"({"moves":2,"blocks":[[2,2],[2,3],[0,5]],"undo":[]})", "{broken"}) {
        engine::log::clear();
        run().progress.keepBoard(2, 7, text);
        startLevel(2, 7);
        EXPECT_EQ(run().board.moves(), 0) << text;
        EXPECT_TRUE(engine::log::contains("resume: the kept board \"resume_2_7\" is dropped")) << text;
        EXPECT_FALSE(run().progress.keptBoard(2, 7)) << text;
    }
    run().progress.keepBoard(2, 7, R"({"moves":2,"blocks":[[2,2],[4,3],[1,5]],"undo":[]})");  // the 3 x 1 elsewhere: fits
    startLevel(2, 7);
    EXPECT_EQ(run().board.moves(), 2);
}

TEST_F(RunBoard, ARecordUnderTestIsNeverKept) {
    run().progress.keepBoard(0, 0, R"({"moves":1,"blocks":[[1,2],[4,1],[0,5]],"undo":[]})");
    startLevel(0, 0, false);
    EXPECT_EQ(run().board.moves(), 0);
    ASSERT_EQ(slide(1, 4, 3), puzzle::Release::Moved);
    EXPECT_EQ(run().progress.keptBoard(0, 0), R"({"moves":1,"blocks":[[1,2],[4,1],[0,5]],"undo":[]})");
}

TEST_F(RunBoard, TheGameReadsTheGridOfTheBlocksAsTheyStand) {
    puzzle::Board odd = record();
    odd.blocks[2] = {4, 5, 3, 1};  // the 3 x 1 reaches one column past the edge
    run().startBoard(odd, 0, 6, 2, false);
    const TavrelData& grid = TavrelData::getInstance();
    EXPECT_EQ(grid.width(), 6);
    EXPECT_TRUE(grid.occupied(4, 5));
    EXPECT_TRUE(grid.occupied(5, 5));
    EXPECT_EQ(grid.getright(1, 0, 2), 2);  // up to the blocker
    ASSERT_TRUE(run().board.hold(1));
    EXPECT_FALSE(grid.occupied(4, 1));  // a held block is off the grid
    EXPECT_EQ(grid.getright(1, 0, 2), 4);
    run().releaseBlock(1, 4, 1);
    EXPECT_TRUE(grid.occupied(4, 1));

    odd.w = odd.h = 3000;
    run().startBoard(odd, 0, 6, 2, false);
    EXPECT_EQ(grid.width(), puzzle::kMaxSide);
    EXPECT_TRUE(engine::log::contains("board size 3000 x 3000 is outside 0..20"));
}
