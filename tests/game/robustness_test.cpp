// The game against bad data and awkward input: broken records, broken scene files, a release and a press
// in one frame, and a long run of random fingers, after each of which the game runs on with its board whole.
#include <random>
#include <set>

#include "GameHarness.h"
#include "core/BoardCells.h"
#include "core/tavrel.h"
#include "puzzle/grid.h"

using engine::Vec3;

// Breaks level records and scene files on disk, or crowds pointer events into few frames, then
// checks the log, the current scene and the blocks. The file tests follow one order: edit the
// copied assets, load the scene, run some frames, then look. The pointer tests end in
// expectBoardWhole, which rebuilds a grid from the blocks' positions and compares it with the one
// the game keeps. The game state is a singleton, so level and difficulty are set before the load.
class Robustness : public GameHarness {
protected:
    // A private copy of the assets, so records and scene files can be broken without touching the real ones.
    void SetUp() override {
        GameHarness::SetUp();
        assets = dir / "assets";
        std::filesystem::copy(TAVREL_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
        // setLevel and replaceInFile write under this same directory, so their edits reach the
        // game only while the root points here.
        engine::assets::setRoot(assets);
    }
    // The level counts from 0 and is the line number in the difficulty's file; at() throws when
    // the file has no such line.
    void setLevel(int difficulty, int level, const std::string& record) const {
        std::vector<std::string> lines;
        {
            // The inner scope closes the reader before the same file is opened again and truncated
            // for writing.
            std::ifstream in(assets / "tavrel" / (std::to_string(difficulty) + ".txt"));
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        lines.at(size_t(level)) = record;
        std::ofstream out(assets / "tavrel" / (std::to_string(difficulty) + ".txt"), std::ios::binary);
        for (const auto& l : lines) out << l << "\n";
    }
    // Only the first match is replaced. A missing match fails the test but returns from this
    // helper alone, so the caller still runs on.
    void replaceInFile(const std::filesystem::path& file, const std::string& from, const std::string& to) const {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(file, std::ios::binary) << text;
    }
    // Frames that are drawn too, as a player would see them.
    void drawnFrames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->beginFrame(kDt);
            renderer->render();
            eng->endFrame();
        }
    }
    // The grid holds exactly the cells of the blocks on the board, no two blocks share a cell, and every
    // block stands on whole cells.
    void expectBoardWhole(const std::string& when) {
        const auto& g = GameData::getInstance();
        puzzle::Grid expected;
        expected.reset(g.blockSizex, g.blockSizey);
        std::set<std::pair<int, int>> taken;
        for (engine::SceneObject* b : blocks()) {
            const Vec3 p = b->localPosition();
            const auto [x, y] = cellOf(b);
            // The cell is turned back into a position: a block in column 3 must stand within 0.01
            // of startPos.x + 3 * tileWidth, so one left between columns fails although cellOf
            // still gives it a cell.
            EXPECT_NEAR(p.x, g.startPos.x + x * g.tileWidth, 1e-2) << when << ": block " << b->name << " between cells";
            EXPECT_NEAR(p.y, g.startPos.y + y * g.tileWidth, 1e-2) << when << ": block " << b->name << " between cells";
            puzzle::Grid::Axis axis;
            // A block's name is its type number in text, from which its length and direction come.
            puzzle::Grid::axisOf(std::stoi(b->name), axis);
            for (int i = 0; i < axis.length; ++i) {
                // A horizontal block of length 3 at (1, 2) takes (1, 2), (2, 2) and (3, 2); a
                // vertical one takes (1, 2), (1, 3) and (1, 4).
                const auto cell = axis.horizontal ? std::make_pair(x + i, y) : std::make_pair(x, y + i);
                EXPECT_TRUE(taken.insert(cell).second) << when << ": two blocks on (" << cell.first << ", " << cell.second << ")";
            }
            expected.setBlock(std::stoi(b->name), x, y, 1);
        }
        // Comparing whole grids also catches a cell still marked after its block has moved away.
        EXPECT_EQ(TavrelData::getInstance().blockState(), expected) << when;
    }
    std::filesystem::path assets;
};

TEST_F(Robustness, RefusedRecordsGiveAnEmptyBoardALogLineAndARunningGame) {
    const std::string start = R"({"x":0,"y":2,"w":2,"h":1})";
    // In turn: an x at the largest 32-bit int, where x + w would overflow; a zero width; no width;
    // text as width; a 3000 x 3000 board; and over 100,000 characters of padding.
    const std::vector<std::string> records{
        R"({"w":6,"h":6,"b":[{"x":2147483647,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2}})",
        R"({"w":0,"h":6,"b":[)" + start + R"(],"e":{"x":6,"y":2}})",
        R"({"h":6,"b":[)" + start + R"(],"e":{"x":6,"y":2}})",
        R"({"w":"wide","h":6,"b":[)" + start + R"(]})",
        R"({"w":3000,"h":3000,"b":[)" + start + R"(],"e":{"x":3000,"y":2}})",
        R"({"w":6,"h":6,"b":[)" + start + R"(],"pad":")" + std::string(100000, 'x') + "\"}",
    };
    for (size_t i = 0; i < records.size(); ++i) {
        setLevel(0, int(i), records[i]);
        freshRun();
        // Cleared just before the load, so the line found below comes from this record.
        engine::log::clear();
        GameData::getInstance().cLevel = int(i);
        load("Game");
        drawnFrames(5);
        // Levels are logged from 1, so record 0 is reported as level 1.
        EXPECT_TRUE(engine::log::contains("level " + std::to_string(i + 1) + " of difficulty 0 is not a valid record")) << i;
        EXPECT_TRUE(blocks().empty()) << i;
        EXPECT_EQ(eng->find("chessboard")->childCount(), 0u) << i;  // the tray draws no cells for an empty board
        EXPECT_EQ(eng->currentSceneName(), "Game");
    }
}

TEST_F(Robustness, OddRecordsPlayAsTheyStandWithALogLine) {
    // Blocks 0 and 1 share cell (1, 2). Block 2 starts at y 4 with height 3 and needs rows 4 to 6,
    // while the board ends at row 5.
    setLevel(0, 0,
             R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":1,"w":1,"h":2},{"x":5,"y":4,"w":1,"h":3}],"e":{"x":6,"y":2}})");
    load("Game");
    drawnFrames(3);
    EXPECT_TRUE(engine::log::contains("block 1 overlaps block 0"));
    EXPECT_TRUE(engine::log::contains("block 2 reaches outside the 6 x 6 board"));
    EXPECT_EQ(blocks().size(), 3u);
}

TEST_F(Robustness, BrokenSceneFilesAreRefusedAndTheRunningSceneGoesOn) {
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    };
    const auto menu = assets / "tavrel" / "GameLevel" / "MainMenu.scene.json";
    // The first case stays valid JSON but puts a number among the objects; the second puts letters
    // that are no hex digits into a colour.
    const std::vector<Case> cases{{"\"objects\": [", "\"objects\": [7, ", "an object entry must be a JSON object"},
                                  {"\"color\": \"#", "\"color\": \"#GG", "expected a colour"}};
    for (const Case& c : cases) {
        // Restores the whole file first, or the previous case's damage would still be there and
        // could be reported instead.
        std::filesystem::copy_file(std::string(TAVREL_ASSET_DIR) + "/tavrel/GameLevel/MainMenu.scene.json", menu,
                                   std::filesystem::copy_options::overwrite_existing);
        replaceInFile(menu, c.from, c.to);
        freshRun();
        // An intact scene has to be running, so there is something to stay on when the switch is
        // refused.
        load("Game");
        engine::log::clear();
        eng->switchScene("tavrel/GameLevel/MainMenu");
        drawnFrames(3);
        EXPECT_TRUE(engine::log::contains(c.logged)) << c.logged;
        EXPECT_TRUE(engine::log::contains("MainMenu.scene.json")) << c.logged;
        EXPECT_EQ(eng->currentSceneName(), "Game");
        EXPECT_FALSE(blocks().empty());
    }
}

TEST_F(Robustness, AReleaseAndANewPressInOneFrameEachReachTheirOwnBlock) {
    load("Game");
    const auto onBoard = blocks();
    ASSERT_GE(onBoard.size(), 2u);
    auto& in = eng->input();
    // Both points are taken while the blocks are at rest and reused for the second round.
    const engine::Vec2 first = toScreen(grabPoint(onBoard[0])), second = toScreen(grabPoint(onBoard[1]));
    in.pointerDown(0, first);
    frames(6);
    in.pointerUp(0, first);
    in.pointerDown(0, second);  // the finger lifts and lands again before the next frame
    frames(6);
    in.pointerUp(0, second);
    frames(12);
    expectBoardWhole("after a release and a press in one frame");
    // A press and its release in one frame, then another press, all at once.
    in.pointerDown(0, first);
    in.pointerUp(0, first);
    // A second finger presses here, so one frame receives a full tap of finger 0 and the start of
    // another drag.
    in.pointerDown(1, second);
    frames(1);
    in.pointerUp(1, second);
    frames(12);
    expectBoardWhole("after a tap and a press in one frame");
}

TEST_F(Robustness, SeededRandomFingersNeverBreakTheBoard) {
    GameData::getInstance().difficulty = 4;
    GameData::getInstance().cLevel = 59;  // the hardest board: a win by chance is out of reach
    load("Game");
    const auto& g = GameData::getInstance();
    const Vec3 lowerLeft = boardToWorld(g.startPos),
               upperRight = boardToWorld(g.startPos + Vec3{g.blockSizex * g.tileWidth, g.blockSizey * g.tileWidth, 0});
    for (unsigned seed : {1u, 2u, 3u}) {
        // A fixed seed repeats the same run with the same build; the distributions may give other
        // values under another standard library.
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(lowerLeft.x, upperRight.x), y(lowerLeft.y, upperRight.y);
        std::uniform_int_distribution<int> finger(0, 2), action(0, 9), burst(1, 4);
        // Mirrors which fingers are pressed, so that no finger goes down twice or lifts without a
        // press.
        std::set<int> down;
        auto& in = eng->input();
        for (int frame = 0; frame < 600; ++frame) {
            for (int e = burst(random); e > 0; --e) {
                const int f = finger(random);
                const engine::Vec2 at = toScreen({x(random), y(random), 0});
                const int a = action(random);
                // A raised finger presses on 0 to 2, three times in ten, and otherwise does
                // nothing; a pressed one lifts on 0 to 4, half the time, and otherwise moves.
                if (!down.count(f) && a < 3) {
                    in.pointerDown(f, at);
                    down.insert(f);
                } else if (down.count(f) && a < 5) {
                    in.pointerUp(f, at);
                    down.erase(f);
                } else if (down.count(f)) {
                    in.pointerMove(f, at);
                }
            }
            frames(1);
        }
        // Fingers still down are lifted before the check, since a held block may stand between
        // cells, and the next seed starts with an empty set on the same board.
        for (int f : down) in.pointerUp(f, toScreen(upperRight));
        frames(20);
        // A win sends the start block off the board, so the check below is meant for an unwon one.
        ASSERT_FALSE(g.isWin) << seed;
        expectBoardWhole("after random fingers, seed " + std::to_string(seed));
    }
}
