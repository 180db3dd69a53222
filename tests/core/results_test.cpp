// Stars from moves against par, the best result of a level, and the kept board's text and its fit to the record.
#include "CoreFixture.h"
#include "core/BestMoves.h"
#include "core/ResumeStore.h"

namespace {
// A 6 x 6 board: start block (0, 2), a vertical 1 x 2 blocker at (4, 1), a horizontal 3 x 1 at (0, 5).
puzzle::Board record() {
    // The dereference relies on parseRecord() accepting this text; a change to the record has to
    // keep it valid.
    return *puzzle::parseRecord(
        R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":4,"y":1,"w":1,"h":2},{"x":0,"y":5,"w":3,"h":1}],"e":{"x":6,"y":2}})");
}

// The fields are the move count, one cell per block in the record's order with a flag for a block
// taken by a hint, and the history as block, from x, from y, to x, to y. The last position of each
// block in the history has to equal its cell, so edit both together.
resume::Stored afterTwoMoves() {
    // The blocker up by 2 (to (4, 3)), then the start block right by 2 (to (2, 2)).
    return {2, {{2, 2, false}, {4, 3, false}, {0, 5, false}}, {{1, 4, 1, 4, 3}, {0, 0, 2, 2, 2}}};
}
}  // namespace

// Three stars need par or fewer moves. The reach of two stars grows with par: it ends 2 moves
// above a par of 2 or 7 (4 and 9), but 13 above a par of 51 (64). Any higher count still earns one
// star. Zero moves, or a par of zero or less, gives none.
TEST(Stars, FromMovesAgainstPar) {
    struct Case {
        int moves, par, stars;
    } cases[] = {
        {7, 7, 3},   {6, 7, 3},   {8, 7, 2},   {9, 7, 2},    {10, 7, 1}, {2, 2, 3},  {4, 2, 2}, {5, 2, 1},
        {51, 51, 3}, {64, 51, 2}, {65, 51, 1}, {400, 51, 1}, {9, 0, 0},  {9, -3, 0}, {0, 7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(best::starsFor(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

class Best : public CoreFixture {};

// record() returns true only for strictly fewer moves than the stored best, or when there is none
// yet; movesOf() reports a missing best as 0.
TEST_F(Best, TheFewestMovesAreKeptAcrossARestartAndAWorseWinDoesNotReplaceThem) {
    EXPECT_EQ(best::movesOf(1, 4), 0);
    EXPECT_TRUE(best::record(1, 4, 12));
    EXPECT_FALSE(best::record(1, 4, 15));
    EXPECT_FALSE(best::record(1, 4, 12));
    prefs().reopen();
    EXPECT_EQ(best::movesOf(1, 4), 12);
    EXPECT_TRUE(best::record(1, 4, 9));
    // The best is a plain integer under a key made of difficulty and level, which other code can
    // read directly.
    EXPECT_EQ(prefs().readInt("bestMoves_1_4", 0), 9);
    EXPECT_EQ(best::movesOf(1, 5), 0);  // each level its own
}

TEST_F(Best, AnEntryThatHoldsNoMoveCountIsDroppedWithALogLine) {
    for (auto write :
         {+[](engine::PrefStore& p) { p.writeInt("bestMoves_0_3", -4); }, +[](engine::PrefStore& p) { p.writeInt("bestMoves_0_3", 0); },
          +[](engine::PrefStore& p) { p.writeString("bestMoves_0_3", "lots"); }}) {
        engine::log::clear();
        write(prefs());
        // movesOf() itself drops the bad entry, so this call has to come before the checks on the
        // log and the store.
        EXPECT_EQ(best::movesOf(0, 3), 0);
        EXPECT_TRUE(engine::log::contains("bestMoves_0_3"));
        EXPECT_FALSE(prefs().contains("bestMoves_0_3"));
        EXPECT_TRUE(best::record(0, 3, 20));  // the next win is a best again
    }
}

// Writing and parsing must lose nothing, including the removed flag and a move count that differs
// from the length of the history.
TEST(KeptBoard, ItsTextReadsBackAsTheSameBoard) {
    resume::Stored s = afterTwoMoves();
    s.cells[2] = {0, 0, true};  // a hint took the 3 x 1
    // The count may exceed the history, here 5 moves against 2 entries; the reverse does not fit,
    // as the next test shows.
    s.moves = 5;
    const auto back = resume::parse(resume::write(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(resume::misfit(s, record()), "");
}

// misfit() gives an empty string for a board that fits and a reason otherwise. For example, a
// 3-wide block at x 4 would cover columns 4 to 6 of a board that ends at 5, and a vertical block
// moved from column 4 to 3 has left the only line it can slide along.
TEST(KeptBoard, OneThatDoesNotFitTheRecordSaysWhy) {
    struct Case {
        const char* what;
        void (*edit)(resume::Stored&);
    } cases[] = {
        {"a block too few", [](resume::Stored& s) { s.cells.pop_back(); }},
        {"the start block gone", [](resume::Stored& s) { s.cells[0].removed = true; }},
        {"a block out of its lane", [](resume::Stored& s) { s.cells[1].x = 3; }},
        {"a block outside the board", [](resume::Stored& s) { s.cells[2].x = 4; }},
        {"two blocks on one cell", [](resume::Stored& s) { s.cells[0].x = 3; }},
        {"a history that does not lead to the board", [](resume::Stored& s) { s.history[1].toX = 1; }},
        {"a history through an overlap", [](resume::Stored& s) { s.history[1].fromX = 3; }},
        {"a history of a block taken by a hint", [](resume::Stored& s) { s.cells[1].removed = true; }},
        {"a history longer than the count", [](resume::Stored& s) { s.moves = 1; }},
        {"a move to where the block was", [](resume::Stored& s) { s.history[0].fromY = 3; }},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy of a board that fits, so changes do not add up from one
        // case to the next.
        resume::Stored s = afterTwoMoves();
        c.edit(s);
        EXPECT_NE(resume::misfit(s, record()), "") << c.what;
    }
    // An empty board stands for a record that could not be used; nothing fits it, not even a sound
    // kept board.
    EXPECT_NE(resume::misfit(afterTwoMoves(), puzzle::Board{}), "") << "a refused record";
}

// parse() judges the form alone, without a record to compare with. It refuses a missing key, a
// negative or quoted count, a fraction, a cell or history entry of the wrong length and a number
// too large for a 32-bit int, and it does so by returning nothing, not by throwing.
TEST(KeptBoard, TextNotOfItsFormIsRefused) {
    for (const char* text : {"", "not json", "[]", R"({"moves":1,"blocks":[]})", R"({"moves":-1,"blocks":[],"undo":[]})",
                             R"({"moves":"2","blocks":[],"undo":[]})", R"({"moves":1,"blocks":[[1]],"undo":[]})",
                             R"({"moves":1,"blocks":[[1,2.5]],"undo":[]})", R"({"moves":1,"blocks":[],"undo":[[0,1,2,3]]})",
                             R"({"moves":1,"blocks":[[1,99999999999]],"undo":[]})"})
        EXPECT_FALSE(resume::parse(text)) << text;
}

class Resume : public CoreFixture {};

// load() needs the level's record because it hands out a board only after checking its fit. One
// that fails is removed from the store, so the level starts afresh and the same text is not met
// again.
TEST_F(Resume, AKeptBoardIsLoadedForItsLevelAndATamperedOneIsDroppedWithALogLine) {
    resume::save(2, 7, afterTwoMoves());
    prefs().reopen();
    EXPECT_FALSE(resume::load(2, 8, record()));  // another level has none
    const auto kept = resume::load(2, 7, record());
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, afterTwoMoves());

    // An empty history is accepted with a count of 2, and the 3 x 1 may stand at (1, 5) because it
    // has stayed in its row.
    prefs().writeString("resume_2_7", R"({"moves":2,"blocks":[[2,2],[4,3],[1,5]],"undo":[]})");  // the 3 x 1 onto another cell: fits
    EXPECT_TRUE(resume::load(2, 7, record()));
    prefs().writeString("resume_2_7", R"({"moves":2,"blocks":[[2,2],[2,3],[0,5]],"undo":[]})");  // the blocker off its column
    EXPECT_FALSE(resume::load(2, 7, record()));
    EXPECT_TRUE(engine::log::contains("resume: the kept board \"resume_2_7\" is dropped"));
    EXPECT_FALSE(prefs().contains("resume_2_7"));
    // Text that does not parse takes the same way out as a board that does not fit.
    prefs().writeString("resume_2_7", "{broken");
    EXPECT_FALSE(resume::load(2, 7, record()));
    EXPECT_FALSE(prefs().contains("resume_2_7"));
}
