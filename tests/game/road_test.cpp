// The road of a level through the three screens loaded together, played from the boot scene with injected
// pointer events only: the main menu, the level menu of every difficulty, the board, the win, next, back.
#include "RoadHarness.h"
#include "audio/musicScript.h"
#include "engine/platform/Platform.h"
#include "engine/sound/SoundVoice.h"
#include "engine/ui/Text.h"
#include "puzzle/solver.h"
#include "screens/LevelMenu.h"
#include "screens/MainScript.h"
#include "services/Localization.h"

using engine::SceneObject;

using Road = RoadHarness;

TEST_F(Road, TheComposedScreensStartParkedAndTheMenuPlaysItsTune) {
    boot();
    const float step = moveX();
    ASSERT_GT(step, 0);
    EXPECT_EQ(x("all_mainMenu"), 0);
    EXPECT_EQ(x("all_level"), step);
    EXPECT_EQ(x("all_game"), step);
    EXPECT_TRUE(blocks().empty());  // no board until a level is chosen
    EXPECT_TRUE(tunePlaying("bgmusic"));
}

TEST_F(Road, EveryDifficultyFromStartToTheNextLevelAndBackWithProgressShownAndKept) {
    boot();
    const float step = moveX();
    press("btnStart");
    frames(kSlideFrames);
    EXPECT_EQ(x("all_level"), 0);
    EXPECT_EQ(x("all_mainMenu"), -step);
    EXPECT_EQ(GameData::getInstance().currentScene, 1);
    EXPECT_TRUE(tunePlaying("Select"));
    const char* difficulties[] = {"btneasy", "btnmedium", "btnadvanced", "btnhard", "btnexpert"};
    const engine::Color kOpenTints[] = {{0, 1, 0, 1}, {0.25f, 0.65f, 1, 1}, {1, 0.6f, 0.1f, 1}, {1, 0.3f, 0.3f, 1}, {0.7f, 0.4f, 1, 1}};
    auto progressOf = [&](int d) { return eng->find(difficulties[d])->findChild("progress")->get<engine::Text>()->text; };
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(difficulties[d]);
        if (d > 0) {
            press("btnDiff");  // the difficulty panel comes back, the last one's level 1 solved
            frames(20);
            EXPECT_EQ(progressOf(d - 1), "1/60");
            EXPECT_EQ(progressOf(d), "0/60");
        }
        press(difficulties[d]);
        frames(25);
        EXPECT_FALSE(locked(1));  // nothing solved in this difficulty yet: only level 1 is open
        EXPECT_TRUE(locked(2));
        EXPECT_EQ(eng->find("lbDifficulty")->get<engine::Text>()->text, Localization::Get(difficulties[d]));
        press(levelButton(1));
        frames(kSlideFrames + 5);
        EXPECT_EQ(GameData::getInstance().difficulty, d);
        EXPECT_EQ(x("all_game"), 0);  // exactly on target, whatever the bounce left
        EXPECT_EQ(x("all_level"), -step);
        ASSERT_FALSE(blocks().empty());
        EXPECT_TRUE(tunePlaying("Game"));
        solveBoard(d, 0);
        press("btnConti");
        frames(30);
        EXPECT_EQ(GameData::getInstance().cLevel, 1);
        EXPECT_FALSE(GameData::getInstance().isLock);
        press("btnMenu");  // back to the list: level 1 solved (white), level 2 open, level 3 locked
        frames(kSlideFrames);
        EXPECT_EQ(x("all_level"), 0);
        EXPECT_EQ(x("all_game"), step);
        EXPECT_TRUE(blocks().empty());
        EXPECT_EQ(tint(1), (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(tint(2), kOpenTints[d]);  // open: its difficulty's colour
        EXPECT_FALSE(locked(2));
        EXPECT_TRUE(locked(3));
    }
    press("btnBack");
    frames(kSlideFrames);
    EXPECT_EQ(x("all_mainMenu"), 0);
    EXPECT_EQ(x("all_level"), step);
    EXPECT_EQ(GameData::getInstance().currentScene, 0);
    EXPECT_FALSE(GameData::getInstance().isLock);

    // A new launch with the same save: continue opens the first unsolved level of the chosen difficulty.
    freshRun();
    boot();
    press("btnStart");
    frames(kSlideFrames);
    press("btnmedium");
    frames(25);
    EXPECT_FALSE(locked(2));
    press("confirm");
    frames(kSlideFrames + 5);
    EXPECT_EQ(GameData::getInstance().cLevel, 1);
    EXPECT_EQ(x("all_game"), 0);
    EXPECT_FALSE(blocks().empty());
}

TEST_F(Road, LockedLevelsStayClosedAndPressesDuringASlideAreDropped) {
    boot();
    press("btnStart");
    press("btnmedium");  // during the main-to-levels slide: dropped
    frames(kSlideFrames);
    EXPECT_EQ(GameData::getInstance().difficulty, 0);
    press("btneasy");
    press(levelButton(1));  // while the difficulty panel moves away: dropped
    frames(kSlideFrames);
    EXPECT_TRUE(blocks().empty());
    press(levelButton(5));
    frames(kSlideFrames);
    EXPECT_EQ(x("all_level"), 0);  // locked: no slide
    EXPECT_TRUE(blocks().empty());
    press(levelButton(1));
    frames(5);
    EXPECT_TRUE(GameData::getInstance().isLock);
    press(levelButton(1));  // during the levels-to-game slide: dropped
    press("btnRetry");
    frames(kSlideFrames);
    EXPECT_EQ(GameData::getInstance().cLevel, 0);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(blocks().empty());
}

TEST_F(Road, TogglesStoreAndApplyTheMuteSettingsAndTheShopHoldsTheLock) {
    boot();
    press("ToggleMusic");
    EXPECT_EQ(engine::PrefStore::instance().readInt("sound", 0), 1);
    EXPECT_FALSE(tunePlaying("bgmusic"));
    press("ToggleSfx");
    EXPECT_EQ(engine::PrefStore::instance().readInt("sfx", 0), 1);
    EXPECT_EQ(GameManager::getInstance().playSfx("click"), nullptr);
    press("ToggleMusic");
    EXPECT_TRUE(tunePlaying("bgmusic"));

    press("btnShop");
    frames(2);
    EXPECT_TRUE(eng->find("panelShop") != nullptr);
    EXPECT_TRUE(GameData::getInstance().isLock);
    EXPECT_EQ(eng->find("row0")->findInSubtree("lbPrice")->get<engine::Text>()->text, "$0.99");
    press("btnStart");  // locked by the shop
    frames(kSlideFrames);
    EXPECT_EQ(x("all_mainMenu"), 0);
    press("btnClose");
    frames(2);
    EXPECT_EQ(eng->find("panelShop"), nullptr);  // hidden
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST_F(Road, TheBackKeyGoesBackOneScreenAndLeavesFromTheMainMenu) {
    boot();
    press("btnStart");
    frames(kSlideFrames);
    openLevel("btneasy", 1);
    eng->input().key(engine::Key::Back);  // the game screen: back to the level list
    frames(kSlideFrames);
    EXPECT_EQ(x("all_level"), 0);
    EXPECT_EQ(GameData::getInstance().currentScene, 1);
    eng->input().key(engine::Key::Back);  // the level list: back to the main menu
    frames(kSlideFrames);
    EXPECT_EQ(x("all_mainMenu"), 0);
    EXPECT_FALSE(eng->quitRequested());
    eng->input().key(engine::Key::Back);  // the main menu: the game ends
    frames(2);
    EXPECT_TRUE(eng->quitRequested());
}

TEST_F(Road, HomeDuringTheWinningExitThenPlayLeavesInputFree) {
    boot();
    press("btnStart");
    frames(kSlideFrames);
    openLevel("btneasy", 1);
    const auto board = puzzle::parseRecord(catalogueLine(0, 0));
    const auto path = puzzle::solve(*board).path;
    for (const puzzle::Move& m : path) {
        const bool vertical = board->blocks[m.block].h > board->blocks[m.block].w;
        drag(blocks()[m.block], vertical ? 0 : float(m.to - m.from), vertical ? float(m.to - m.from) : 0);
    }
    ASSERT_TRUE(GameData::getInstance().isLock);  // the start block is sliding out
    press("btnMain");
    frames(90);  // the fade to black and the switch: a new main menu
    ASSERT_EQ(eng->currentSceneName(), "MainMenu");
    frames(70);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(tunePlaying("Game"));  // the game's tune does not follow to the main menu
    EXPECT_TRUE(tunePlaying("bgmusic"));
    press("btnStart");
    frames(kSlideFrames);
    EXPECT_EQ(x("all_level"), 0);
}

TEST_F(Road, ASecondNextWhileTheCardShrinksAdvancesOneLevel) {
    boot();
    press("btnStart");
    frames(kSlideFrames);
    openLevel("btneasy", 1);
    solveBoard(0, 0);
    press("btnConti");
    press("btnConti");  // the card is shrinking
    frames(30);
    EXPECT_EQ(GameData::getInstance().cLevel, 1);
    EXPECT_EQ(eng->find("lb_level")->get<engine::Text>()->text, "2");
}
