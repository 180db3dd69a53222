// The board in play without a screen: holding and releasing blocks in their ranges, the win, the grid made from the
// blocks, undo, the hint's removal, the kept text and its fit to the record, and stars against par.
#include "puzzle/BoardInPlay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {
using puzzle::BoardInPlay;
using puzzle::Release;

// A 6 x 6 board: start block (0, 2), a vertical 1 x 2 blocker at (4, 1), a horizontal 3 x 1 at (0, 5).
puzzle::Board record() {
    // The result is dereferenced with no check, so this text has to stay one that parseRecord
    // accepts. The blocker covers (4, 1) and (4, 2), so it stands in the start block's row until
    // it moves.
    return *puzzle::parseRecord(
        R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":2},{"x":0,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2}})");
}

BoardInPlay started(int par = 2) {
    BoardInPlay b;
    b.start(record(), par);
    return b;
}

// One hold and release of a block at a cell.
Release slide(BoardInPlay& b, int block, int x, int y) {
    // A hold that fails is reported as Refused, the same answer a bad release gives, so a test
    // that must tell the two apart calls hold and release itself.
    if (!b.hold(block)) return Release::Refused;
    return b.release(block, x, y);
}

// The grid a board's blocks must give: every cell a block on the board covers, the held one left out.
puzzle::Grid expectedGrid(const BoardInPlay& b) {
    // The grid is built afresh from the cells, so comparing it with b.grid() shows when a hold,
    // release, undo or removal left the kept grid out of step with the blocks.
    puzzle::Grid g;
    g.reset(b.record().w, b.record().h);
    for (int i = 0; i < b.blockCount(); ++i)
        if (!b.cells()[size_t(i)].removed && i != b.held()) g.setBlock(b.typeOf(i), b.cells()[size_t(i)].x, b.cells()[size_t(i)].y, 1);
    return g;
}

// The blocker up by 2 (to (4, 3)), then the start block right by 2 (to (2, 2)).
BoardInPlay afterTwoMoves() {
    // The blocker now covers rows 3 and 4, which leaves row 2 free up to the exit. The history
    // holds {1, 4, 1, 4, 3} and then {0, 0, 2, 2, 2}, and the start block is one slide from
    // winning.
    BoardInPlay b = started();
    EXPECT_EQ(slide(b, 1, 4, 3), Release::Moved);
    EXPECT_EQ(slide(b, 0, 2, 2), Release::Moved);
    return b;
}

// Each part is passed on its own, so a test can spoil one of them and leave the others as they
// were.
std::string keptText(int moves, const nlohmann::json& blocks, const nlohmann::json& undo) {
    return nlohmann::json{{"moves", moves}, {"blocks", blocks}, {"undo", undo}}.dump();
}
}  // namespace

// The index matters for the 2 x 1 shape: at index 0 it gives type 1, at index 1 type 2. A shape
// with no type of its own, such as 2 x 2 or 0 x 0, also gives 2.
TEST(BoardInPlay, BlockTypesFollowTheShapesAndTheStartBlockIsOnlyTheFirst2x1) {
    struct Case {
        puzzle::Block block;
        size_t index;
        int type;
    } cases[] = {{{0, 0, 2, 1}, 0, 1}, {{0, 0, 2, 1}, 1, 2}, {{0, 0, 1, 2}, 0, 3}, {{0, 0, 3, 1}, 2, 4},
                 {{0, 0, 1, 3}, 0, 5}, {{0, 0, 2, 2}, 3, 2}, {{0, 0, 0, 0}, 0, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(puzzle::blockType(c.block, c.index), c.type) << c.block.w << "x" << c.block.h << " at " << c.index;
}

TEST(BoardInPlay, AHeldBlockSlidesOnlyInsideItsLaneAndRange) {
    // The range is counted in cells along the block's own axis. The start block is 2 wide and the
    // blocker stands at x 4, so its range ends at 4 - 2 = 2; the 1 x 2 blocker on a board 6 high
    // ends at 6 - 2 = 4.
    struct Case {
        const char* what;
        int block;
        puzzle::SlideRange range;
        int x, y;
        Release result;
    } cases[] = {
        {"start block to the blocker", 0, {0, 2}, 2, 2, Release::Moved},
        {"start block into the blocker", 0, {0, 2}, 3, 2, Release::Refused},
        {"start block off its row", 0, {0, 2}, 1, 3, Release::Refused},
        {"start block where it was", 0, {0, 2}, 0, 2, Release::Stayed},
        {"blocker to the top", 1, {0, 4}, 4, 4, Release::Moved},
        {"blocker to the bottom", 1, {0, 4}, 4, 0, Release::Moved},
        {"blocker off its column", 1, {0, 4}, 3, 1, Release::Refused},
        {"3 x 1 to the right edge", 2, {0, 3}, 3, 5, Release::Moved},
        {"3 x 1 past the edge", 2, {0, 3}, 4, 5, Release::Refused},
    };
    for (const Case& c : cases) {
        // Each case gets a new board, so the count of moves and the cells carry nothing over from
        // the case before.
        BoardInPlay b = started();
        const auto range = b.hold(c.block);
        ASSERT_TRUE(range) << c.what;
        EXPECT_EQ(range->low, c.range.low) << c.what;
        EXPECT_EQ(range->high, c.range.high) << c.what;
        EXPECT_EQ(b.release(c.block, c.x, c.y), c.result) << c.what;
        // Only a block that ends on another cell counts as a move. Stayed and Refused both leave
        // the count at 0 and the block on its cell in the record.
        EXPECT_EQ(b.moves(), c.result == Release::Moved ? 1 : 0) << c.what;
        const puzzle::BlockCell expected = c.result == Release::Moved
                                               ? puzzle::BlockCell{c.x, c.y}
                                               : puzzle::BlockCell{record().blocks[size_t(c.block)].x, record().blocks[size_t(c.block)].y};
        EXPECT_EQ(b.cells()[size_t(c.block)], expected) << c.what;
        EXPECT_EQ(b.grid(), expectedGrid(b)) << c.what;
    }
}

TEST(BoardInPlay, OnlyTheHeldBlockIsReleasedAndAHeldBlockLeavesTheGrid) {
    BoardInPlay b = started();
    EXPECT_EQ(b.release(0, 1, 2), Release::Refused);  // not held
    ASSERT_TRUE(b.hold(1));
    // While block 1 is held, a second hold, undo and remove are all turned down, so the cells
    // cannot change under a block that is out of the grid.
    EXPECT_FALSE(b.hold(0));  // one block at a time
    EXPECT_FALSE(b.grid().occupied(4, 1));
    EXPECT_EQ(b.grid(), expectedGrid(b));
    EXPECT_FALSE(b.undo());
    EXPECT_FALSE(b.remove(1));
    // Releasing the wrong block is refused without ending the hold on block 1, which is why the
    // next release still succeeds.
    EXPECT_EQ(b.release(0, 1, 2), Release::Refused);
    EXPECT_EQ(b.release(1, 4, 3), Release::Moved);
    EXPECT_TRUE(b.grid().occupied(4, 3));
    EXPECT_TRUE(b.grid().occupied(4, 4));
    EXPECT_EQ(b.grid(), expectedGrid(b));
}

TEST(BoardInPlay, TheStartBlockAtTheExitWinsAndAnExitBetweenCellsNeverDoes) {
    BoardInPlay b = afterTwoMoves();
    // At x 4 the start block covers cells 4 and 5, so its right edge meets the exit at x 6.
    EXPECT_EQ(slide(b, 0, 4, 2), Release::Won);
    EXPECT_TRUE(b.won());
    EXPECT_EQ(b.moves(), 3);
    EXPECT_FALSE(b.hold(1));  // a won board takes no more moves
    EXPECT_FALSE(b.undo());

    BoardInPlay between;
    // The same slides with the exit at x 6.5 end in a plain move, because the block's edge at 6 is
    // not at the exit. The blocker has to go up first or the slide to x 4 would be refused.
    between.start(record(), 2, 6.5f, 2);
    ASSERT_EQ(slide(between, 1, 4, 3), Release::Moved);
    EXPECT_EQ(slide(between, 0, 4, 2), Release::Moved);
    EXPECT_FALSE(between.won());
}

TEST(BoardInPlay, UndoWalksBackEveryMoveToTheRecordBoard) {
    BoardInPlay b = afterTwoMoves();
    ASSERT_EQ(slide(b, 2, 3, 5), Release::Moved);
    const puzzle::Grid atStart = started().grid();
    // The loop ends when undo has no step left. Steps come back newest first, each as the block,
    // the cell it left and the cell it went to, so the 3 x 1's slide from (0, 5) to (3, 5) is at
    // the front.
    std::vector<puzzle::BlockStep> taken;
    while (auto step = b.undo()) taken.push_back(*step);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken.front(), (puzzle::BlockStep{2, 0, 5, 3, 5}));
    EXPECT_EQ(taken.back(), (puzzle::BlockStep{1, 4, 1, 4, 3}));
    EXPECT_EQ(b.moves(), 0);
    EXPECT_EQ(b.cells(), started().cells());
    EXPECT_EQ(b.grid(), atStart);
}

TEST(BoardInPlay, AHintTakesTheFirstOrdinaryBlockAndEndsTheHistory) {
    BoardInPlay b = afterTwoMoves();
    // The hint names the lowest numbered block still on the board after the start block: 1, then 2
    // once 1 is gone, then -1 when only the start block is left.
    EXPECT_EQ(b.hintBlock(), 1);
    EXPECT_FALSE(b.remove(0));  // never the start block
    ASSERT_TRUE(b.remove(1));
    // The removal empties the history but keeps the count, so from here on the count can be larger
    // than the number of steps that undo can take back.
    EXPECT_TRUE(b.history().empty());
    EXPECT_EQ(b.moves(), 2);  // the moves made still count
    EXPECT_FALSE(b.undo());
    EXPECT_FALSE(b.grid().occupied(4, 3));
    EXPECT_EQ(b.grid(), expectedGrid(b));
    EXPECT_FALSE(b.hold(1));
    EXPECT_EQ(b.hintBlock(), 2);
    ASSERT_TRUE(b.remove(2));
    EXPECT_EQ(b.hintBlock(), -1);
    EXPECT_EQ(slide(b, 0, 4, 2), Release::Won);
}

TEST(BoardInPlay, ItsKeptTextResumesTheSameBoard) {
    BoardInPlay b = afterTwoMoves();
    b.remove(2);
    ASSERT_EQ(slide(b, 1, 4, 0), Release::Moved);
    // The json library writes object keys in alphabetical order, which fixes this text. A removed
    // block is kept as null, and undo holds just the step made after the removal although three
    // moves count.
    EXPECT_EQ(b.saved(), R"({"blocks":[[2,2],[4,0],null],"moves":3,"undo":[[1,4,3,4,0]]})");
    BoardInPlay back = started();
    EXPECT_EQ(back.resume(b.saved()), "");
    EXPECT_EQ(back.cells(), b.cells());
    EXPECT_EQ(back.history(), b.history());
    EXPECT_EQ(back.moves(), 3);
    EXPECT_EQ(back.grid(), b.grid());
    EXPECT_EQ(back.undo(), (puzzle::BlockStep{1, 4, 3, 4, 0}));
}

TEST(BoardInPlay, AKeptBoardThatDoesNotFitTheRecordSaysWhyAndChangesNothing) {
    // The inner pairs start with numbers, not strings, so the json library reads these braces as
    // arrays and not as objects. The undo steps lead from the record's cells to exactly these
    // blocks.
    const nlohmann::json blocks = {{2, 2}, {4, 3}, {0, 5}}, undo = {{1, 4, 1, 4, 3}, {0, 0, 2, 2, 2}};
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a block too few", keptText(2, {{2, 2}, {4, 3}}, undo)},
        {"the start block gone", keptText(2, {nullptr, {4, 3}, {0, 5}}, undo)},
        {"a block out of its lane", keptText(2, {{2, 2}, {3, 3}, {0, 5}}, undo)},
        {"a block outside the board", keptText(2, {{2, 2}, {4, 3}, {4, 5}}, undo)},
        {"two blocks on one cell", keptText(2, {{3, 2}, {4, 3}, {0, 5}}, undo)},
        {"a history that does not lead to the board", keptText(2, blocks, {{1, 4, 1, 4, 3}, {0, 0, 2, 1, 2}})},
        {"a history through an overlap", keptText(2, blocks, {{1, 4, 1, 4, 3}, {0, 3, 2, 2, 2}})},
        {"a history of a block taken by a hint", keptText(2, {{2, 2}, nullptr, {0, 5}}, undo)},
        {"a history longer than the count", keptText(1, blocks, undo)},
        {"a move to where the block was", keptText(2, blocks, {{1, 4, 3, 4, 3}, {0, 0, 2, 2, 2}})},
        {"not a kept board", "{broken"},
        {"a count that is text", R"({"moves":"2","blocks":[],"undo":[]})"},
        {"a negative count", R"({"moves":-1,"blocks":[],"undo":[]})"},
        {"a cell of one number", R"({"moves":1,"blocks":[[1]],"undo":[]})"},
        {"a cell between cells", R"({"moves":1,"blocks":[[1,2.5]],"undo":[]})"},
        {"a step of four numbers", R"({"moves":1,"blocks":[],"undo":[[0,1,2,3]]})"},
        {"a cell far beyond any board", R"({"moves":1,"blocks":[[1,99999999999]],"undo":[]})"},
        {"no history", R"({"moves":1,"blocks":[]})"},
    };
    // The text that the cases spoil must itself resume, or the refusals below would prove nothing.
    ASSERT_EQ(started().resume(keptText(2, blocks, undo)), "");
    for (const Case& c : cases) {
        BoardInPlay b = started();
        // The reason must not be empty, but its wording is left open. The two checks after it show
        // that a refused text leaves neither cells nor a count behind.
        EXPECT_NE(b.resume(c.text), "") << c.what;
        EXPECT_EQ(b.cells(), started().cells()) << c.what;
        EXPECT_EQ(b.moves(), 0) << c.what;
    }
    // The text that resumed above is refused here, because a board started from an empty record
    // has nothing for it to fit.
    BoardInPlay refused;
    refused.start(puzzle::Board{}, 0);
    EXPECT_NE(refused.resume(keptText(2, blocks, undo)), "") << "a refused record";
}

// At par or under gives three stars. Two stars reach 2 moves over par at par 2 and par 7 (9 gives
// two, 10 gives one) and 13 over at par 51 (64 against 65). A par of 0 or less, or no moves at
// all, gives none.
TEST(Stars, FromMovesAgainstPar) {
    struct Case {
        int moves, par, stars;
    } cases[] = {
        {7, 7, 3},   {6, 7, 3},   {8, 7, 2},   {9, 7, 2},    {10, 7, 1}, {2, 2, 3},  {4, 2, 2}, {5, 2, 1},
        {51, 51, 3}, {64, 51, 2}, {65, 51, 1}, {400, 51, 1}, {9, 0, 0},  {9, -3, 0}, {0, 7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(puzzle::starsForMoves(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}
