// Level records in the game: catalogue lines, the per-level reset and the puzzle reader.
#include "CoreFixture.h"
#include "core/tavrel.h"

using Records = CoreFixture;
using nlohmann::json;

// A catalogue holds one record per line, and the line number is the level index. Lines ending in
// CR LF must parse too, the CR being left over as white space before the line feed.
TEST_F(Records, CatalogueLinesSplitAtLineFeedsAndCarriageReturnsAreWhiteSpace) {
    std::string text;
    for (int l = 0; l < 60; ++l)
        text += R"({"w":)" + std::to_string(5 + l % 3) + R"(,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2},"s":{"moves":)" +
                std::to_string(l) + "}}\r\n";
    writeCatalogue(3, text);
    GameData::getInstance().difficulty = 3;
    struct Case {
        int level, width;
    };
    for (const Case& c : std::vector<Case>{{0, 5}, {1, 6}, {59, 7}}) {
        game().cLevel = c.level;
        // All four flags are raised beforehand so that the check below proves resetData() lowers
        // them.
        game().isLock = game().isWin = game().isOver = game().isfail = true;
        game().resetData();
        EXPECT_EQ(game().gridSizeX, c.width) << c.level;
        EXPECT_EQ(game().gridSizeY, 6);
        // levelInfo is the "s" object of the record, taken over whole.
        EXPECT_EQ(game().levelInfo, (json{{"moves", c.level}}));
        EXPECT_FALSE(game().isLock || game().isWin || game().isOver || game().isfail);
        EXPECT_EQ(game().gridStates.size(), size_t(c.width));
        EXPECT_EQ(game().gridInfo.front().size(), 6u);
    }
    EXPECT_EQ(game().tickStartTime, "0");
}

// A record that cannot be read costs the player nothing: resetData() logs it and leaves an empty
// board, and neither the store nor the loaded states change.
TEST_F(Records, MissingOrBrokenRecordsLogAndGiveAnEmptyBoardWithoutTouchingProgress) {
    writeCatalogue(1, "{\"w\":6,\"h\":6}\nnot json\n");
    prefs().writeInt("tavrel_1_0", 1);
    GameManager::getInstance().init();
    GameData::getInstance().difficulty = 1;
    // Index 1 is a line that is no JSON and index 5 lies past the last line; both end the same
    // way. The log counts levels from 1, so index 1 is reported as level 2.
    for (int level : {1, 5}) {
        engine::log::clear();
        game().cLevel = level;
        game().resetData();
        EXPECT_TRUE(engine::log::contains("level " + std::to_string(level + 1) + " of difficulty 1")) << level;
        EXPECT_EQ(game().gridSizeX, 0);
        EXPECT_TRUE(game().levelInfo.is_null());
    }
    GameData::getInstance().difficulty = 4;  // no catalogue at all
    game().cLevel = 0;
    game().resetData();
    EXPECT_TRUE(engine::log::contains("tavrel/4"));
    EXPECT_EQ(prefs().readInt("tavrel_1_0", 0), 1);
    EXPECT_EQ(game().levelStates[1][0], 1);
}

// The reader is lenient with numbers: the string "7" is read as 7 and 5.9 is cut to 5. A missing
// exit becomes (0, 0, 0) instead of failing.
TEST_F(Records, PuzzleReaderTakesBlocksExitAndSizeAndTypesFollowTheShapes) {
    tavrel board;
    board.levelData = json::parse(R"({"w":"7","h":5.9,"b":[{"x":0,"y":2,"w":1,"h":2},{"x":3,"y":0,"w":2,"h":2},
        {"x":1,"y":4,"w":0,"h":0},{"x":4,"y":1,"w":2,"h":1},{"x":2,"y":0,"w":1,"h":3},{"x":0,"y":0,"w":3,"h":1}]})");
    LevelEntity e = board.getPuzzle(0);
    EXPECT_EQ(game().blockSizex, 7);
    EXPECT_EQ(game().blockSizey, 5);
    EXPECT_EQ(game().exitPos, (engine::Vec3{0, 0, 0}));  // absent "e"
    ASSERT_EQ(e.pieces.size(), 6u);
    EXPECT_EQ(e.pieces[1]._x, 3);
    EXPECT_EQ(e.pieces[1]._w, 2);
    std::vector<int> types;
    // The type depends on the block's index as well as on its shape, because only the first block
    // can be the start block.
    const auto typeOf = [](const Piece& p, size_t i) { return puzzle::blockType({p._x, p._y, p._w, p._h}, i); };
    for (size_t i = 0; i < e.pieces.size(); ++i) types.push_back(typeOf(e.pieces[i], i));
    // A first block that is not 2x1 leaves the board without a start block; odd sizes become type 2.
    EXPECT_EQ(types, (std::vector<int>{3, 2, 2, 2, 5, 4}));
    // The same 2x1 shape that was type 2 at index 3 is type 1 at index 0.
    EXPECT_EQ(typeOf(e.pieces[3], 0), 1);

    board.levelData = json::parse(R"({"w":6,"h":6,"b":[],"e":{"x":6,"y":"2"}})");
    EXPECT_TRUE(board.getPuzzle(0).pieces.empty());
    EXPECT_EQ(game().exitPos, (engine::Vec3{6, 2, 0}));
}

// With isTesting set, getPuzzle() ignores the record already in levelData. The two records differ
// in size, blocks and exit, so a mixture of both would show.
TEST_F(Records, EditorTestRecordReplacesTheCatalogueRecord) {
    tavrel board;
    board.levelData = json::parse(R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2}})");
    game().isTesting = true;
    game().testData = json::parse(R"({"b":[{"x":1,"y":3,"w":2,"h":1},{"x":4,"y":0,"w":1,"h":3}],"e":{"x":8,"y":3},"w":8,"h":8})");
    LevelEntity e = board.getPuzzle(0);
    ASSERT_EQ(e.pieces.size(), 2u);
    EXPECT_EQ(e.pieces[0]._x, 1);
    EXPECT_EQ(game().blockSizex, 8);
    EXPECT_EQ(game().exitPos, (engine::Vec3{8, 3, 0}));
    // The test record is written over levelData, so the record that was there is gone after the
    // call.
    EXPECT_EQ(board.levelData, game().testData);
}
