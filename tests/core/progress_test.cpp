// The saved progress: loading it at start, a save written by an earlier version of the game, wins and their best
// results, and the board kept for resuming a level.
#include "CoreFixture.h"

using StartUp = CoreFixture;

// An absent key must give the game's own default, and that is not zero everywhere: tipRemain
// starts at 3, while sound, sfx, every level state and every pass count start at 0. The states
// come out as 5 rows, one per difficulty, of 60 levels each.
TEST_F(StartUp, FirstLaunchOnAnEmptyStoreGivesDefaults) {
    GameManager::getInstance().init();
    auto& g = game();
    ASSERT_EQ(g.levelStates.size(), 5u);
    for (const auto& d : g.levelStates) EXPECT_EQ(d, std::vector<int>(60, 0));
    EXPECT_EQ(g.levelPass, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(g.bestScore, 0);
    EXPECT_EQ(g.isSoundOn, 0);
    EXPECT_EQ(g.isSfxOn, 0);
    EXPECT_EQ(g.tipRemain, 3);
    EXPECT_TRUE(engine::log::contains("bestScore is:0"));
    EXPECT_TRUE(GameManager::getInstance().inited);
}

// init() takes stored numbers without clamping, so -4 hints or a pass count of 99 come through as
// written. bestScore counts just the states that equal 1: tavrel_2_5 and tavrel_0_0 give 2, while
// the 2 and the -1 add nothing. The ones at level 60 and difficulty 5 lie past the ends of the
// table; had they been read, the count would be 4.
TEST_F(StartUp, StoredValuesAreUsedAsTheyAreAndOnlyOnesCount) {
    struct Stored {
        std::string key;
        int value;
    };
    for (const Stored& s : std::vector<Stored>{{"tavrel_2_5", 1},
                                               {"tavrel_0_0", 1},
                                               {"tavrel_1_3", 2},
                                               {"tavrel_4_59", -1},
                                               {"tavrel_0_60", 1},
                                               {"tavrel_5_0", 1},  // never read: outside the catalogue
                                               {"levelPassed1", 7},
                                               {"levelPassed4", 99},
                                               {"sound", 1},
                                               {"sfx", 5},
                                               {"tipRemain", -4}})
        prefs().writeInt(s.key, s.value);
    GameManager::getInstance().init();
    auto& g = game();
    EXPECT_EQ(g.levelStates[2][5], 1);
    EXPECT_EQ(g.levelStates[0][0], 1);
    EXPECT_EQ(g.levelStates[1][3], 2);
    EXPECT_EQ(g.levelStates[4][59], -1);
    // The stored tavrel_0_60 must not lengthen the row, whose last valid index is 59.
    EXPECT_EQ(g.levelStates[0].size(), 60u);
    EXPECT_EQ(g.bestScore, 2);
    EXPECT_TRUE(engine::log::contains("bestScore is:2"));
    EXPECT_EQ(g.levelPass, (std::vector<int>{0, 7, 0, 0, 99}));
    EXPECT_EQ(g.isSoundOn, 1);
    EXPECT_EQ(g.isSfxOn, 5);
    EXPECT_EQ(g.tipRemain, -4);
}

// Loading happens once per run. The values written between the two calls would show up as a state
// of 1 and 9 hints if init() read the store again, and the log is cleared first so that a second
// "bestScore is:" line could come from nowhere else.
TEST_F(StartUp, SecondInitInTheSameRunChangesNothing) {
    GameManager::getInstance().init();
    prefs().writeInt("tavrel_0_0", 1);
    prefs().writeInt("tipRemain", 9);
    engine::log::clear();
    GameManager::getInstance().init();
    EXPECT_EQ(game().levelStates[0][0], 0);
    EXPECT_EQ(game().tipRemain, 3);
    EXPECT_FALSE(engine::log::contains("bestScore is:"));
}

// The lookup of "music" is remembered even when it finds nothing: an object created afterwards
// stays unseen until freshRun() starts the next run.
TEST_F(StartUp, TheAccessorsHandOutTheRunsMembersAndMusicIsLookedUpOncePerRun) {
    EXPECT_EQ(&GameData::getInstance(), &run().data);
    EXPECT_EQ(&TavrelData::getInstance(), &run().tavrelData);
    EXPECT_EQ(&GameManager::getInstance(), &run().manager);
    EXPECT_FALSE(GameManager::getInstance().music);  // no "music" yet
    engine.create("music");
    EXPECT_FALSE(GameManager::getInstance().music);
    game().difficulty = 3;
    freshRun();
    EXPECT_EQ(GameManager::getInstance().music.get(), engine.find("music"));
    EXPECT_EQ(game().difficulty, 0);  // a new run starts from the beginning
}

TEST_F(StartUp, ProgressSurvivesReopeningTheStore) {
    prefs().writeInt("tavrel_3_7", 1);
    prefs().writeInt("levelPassed3", 8);
    // The values are written before this and init() is first called after it, so what it loads has
    // to come from the file and not from memory.
    engine::PrefStore::instance().open(dir / "prefs.sqlite");  // a new run
    GameManager::getInstance().init();
    EXPECT_EQ(game().levelStates[3][7], 1);
    EXPECT_EQ(game().levelPass[3], 8);
    EXPECT_EQ(game().bestScore, 1);
}

class SavedProgress : public CoreFixture {
protected:
    // Opens a copy of the save an earlier version of the game wrote: easy 1 won in 4 moves and easy 2 in 2, the
    // board of easy 1 kept after 2 moves, the music muted and 2 hints left.
    void openEarlierSave() {
        // The tests write to their store, so they work on a copy in their own directory and the
        // shared sample stays as it was.
        std::filesystem::copy_file(TAVREL_TEST_DIR "/earlier_save.sqlite", dir / "earlier.sqlite");
        prefs().open(dir / "earlier.sqlite");
        // Progress loads once per run, so the new run has to start before a test calls init() on
        // this store.
        freshRun();
    }
};

TEST_F(SavedProgress, ASaveOfAnEarlierVersionLoadsUnchanged) {
    openEarlierSave();
    GameManager::getInstance().init();
    EXPECT_EQ(game().levelStates[0][0], 1);
    EXPECT_EQ(game().levelStates[0][1], 1);
    EXPECT_EQ(game().levelPass, (std::vector<int>{2, 0, 0, 0, 0}));
    EXPECT_EQ(game().bestScore, 2);
    EXPECT_EQ(game().isSoundOn, 1);
    EXPECT_EQ(game().isSfxOn, 0);
    EXPECT_EQ(game().tipRemain, 2);
    EXPECT_EQ(run().progress.bestMoves(0, 0), 4);
    EXPECT_EQ(run().progress.bestMoves(0, 1), 2);
    // Each entry of "undo" is a block index, the cell it left and the cell it reached: block 1
    // went from (5,2) to (5,4), then block 0 from (0,3) to (2,3). Those ends match "blocks", which
    // lists the current cells in index order.
    EXPECT_EQ(run().progress.keptBoard(0, 0), R"({"blocks":[[2,3],[5,4]],"moves":2,"undo":[[1,5,2,5,4],[0,0,3,2,3]]})");
    EXPECT_FALSE(run().progress.keptBoard(0, 1));
}

// recordWin() returns true just when the move count becomes the new best, so an equal 12 is
// refused like the worse 15. Whatever the result, a win leaves no board to resume.
TEST_F(SavedProgress, AWinKeepsItsBestOnlyWhenItIsFewerMovesAndDropsTheKeptBoard) {
    Progress& p = run().progress;
    EXPECT_EQ(p.bestMoves(1, 4), 0);
    // Any text will do here: keepBoard() stores it without parsing it.
    p.keepBoard(1, 4, "a board");
    EXPECT_TRUE(p.recordWin({1, 4, 12, true, true}));
    EXPECT_FALSE(p.keptBoard(1, 4));
    EXPECT_FALSE(p.recordWin({1, 4, 15, false, true}));
    EXPECT_FALSE(p.recordWin({1, 4, 12, false, true}));
    prefs().reopen();
    EXPECT_EQ(p.bestMoves(1, 4), 12);
    EXPECT_TRUE(p.recordWin({1, 4, 9, false, true}));
    EXPECT_EQ(p.bestMoves(1, 4), 9);
    EXPECT_EQ(p.bestMoves(1, 5), 0);  // each level its own
    // Level indexes start at 0, so winning index 4 stores 5. The repeated wins of the same level
    // leave it at 5.
    EXPECT_EQ(prefs().readInt("levelPassed1", 0), 5);
    EXPECT_EQ(prefs().readInt("tavrel_1_4", 0), 1);
    EXPECT_FALSE(p.recordWin({1, 6, 0, false, false}));  // no moves: no best, nothing marked
    EXPECT_FALSE(prefs().contains("bestMoves_1_6"));
    EXPECT_FALSE(prefs().contains("tavrel_1_6"));
}

TEST_F(SavedProgress, ABestThatHoldsNoMoveCountIsDroppedWithALogLine) {
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one initializer list.
    for (auto write :
         {+[](engine::PrefStore& s) { s.writeInt("bestMoves_0_3", -4); }, +[](engine::PrefStore& s) { s.writeInt("bestMoves_0_3", 0); },
          +[](engine::PrefStore& s) { s.writeString("bestMoves_0_3", "lots"); }}) {
        engine::log::clear();
        write(prefs());
        // Reading is what cleans up: bestMoves() answers 0, logs the key and removes the entry.
        EXPECT_EQ(run().progress.bestMoves(0, 3), 0);
        EXPECT_TRUE(engine::log::contains("bestMoves_0_3"));
        EXPECT_FALSE(prefs().contains("bestMoves_0_3"));
        // If -4 or 0 stayed as the best, no real win could ever be lower and the level would never
        // get a record. The 20 stored here is overwritten by the next pass.
        EXPECT_TRUE(run().progress.recordWin({0, 3, 20, false, false}));  // the next win is a best again
    }
}
