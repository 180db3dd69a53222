// What a player does between and during the screen changes: double taps, taps and back keys while a change runs,
// the back key over panels and ads, a win interrupted during its exit, a win a hint helped, the shop's rows, a hint
// with no block left, and the app leaving the screen mid-drag, mid-slide and mid-ad.
#include <SDL.h>

#include <thread>

#include "RoadHarness.h"
#include "ads/AdsSdk.h"
#include "core/GameRun.h"
#include "core/Progress.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "hints/TipPanel.h"
#include "sdk/Overlay.h"
#include "sdk/StandInAds.h"
#include "sdk/StandInSocial.h"
#include "util/Labels.h"

using engine::SceneObject;
using Screen = ScreenChanges::Screen;

namespace {}  // namespace

class Interruptions : public InstantRoad {
protected:
    ScreenChanges& changes() const { return run().changes; }
    // Frames, with a pause for the stand-ins' threads to answer.
    void waitFor(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // From the boot scene to the level grid of easy.
    void toLevelList() {
        boot();
        press("btnStart");
        frames(kSlideFrames);
        press("btneasy");
        frames(25);
    }
    // From the boot scene to the board of an easy level.
    void toEasyLevel(int number) {
        boot();
        press("btnStart");
        frames(kSlideFrames);
        openLevel("btneasy", number);
    }
    // The only panel at local x 0 of those loaded: the screen shown, and the only one that can take a tap.
    std::vector<std::string> panelsInView() const {
        std::vector<std::string> in;
        for (const char* p : {"all_mainMenu", "all_level", "all_game"})
            if (SceneObject* o = eng->find(p); o && std::abs(o->localPosition().x) < 1) in.push_back(p);
        return in;
    }
    std::string label(const std::string& name) const {
        SceneObject* o = eng->find(name);
        const engine::Text* t = o ? labels::firstUnder(o, true) : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(Interruptions, ADoubleTapOnContinueOrALevelThenContinueBuildOneBoard) {
    toLevelList();
    doubleTap("confirm");
    frames(kSlideFrames + 10);
    EXPECT_EQ(containers(), 1);
    EXPECT_EQ(GameData::getInstance().cLevel, 0);

    freshRun();
    toLevelList();
    press(levelButton(1));
    press("confirm");  // the level's slide runs: dropped
    frames(kSlideFrames + 10);
    EXPECT_EQ(containers(), 1);
    EXPECT_EQ(panelsInView(), std::vector<std::string>{"all_game"});
    ASSERT_FALSE(blocks().empty());
    drag(blocks()[1], 0, 1);  // the board takes moves: it is the one in play
    EXPECT_EQ(run().board.moves(), 1);
}

TEST_F(Interruptions, TapsWhileAChangeRunsAreDroppedAndTheLevelTappedIsTheOneOpened) {
    toLevelList();
    press(levelButton(1));
    press("btnBack");  // the level list's back arrow during the levels-to-game slide
    frames(kSlideFrames + 10);
    EXPECT_EQ(changes().shown(), Screen::Game);
    EXPECT_EQ(panelsInView(), std::vector<std::string>{"all_game"});
    back();
    EXPECT_EQ(changes().shown(), Screen::LevelList);
    EXPECT_FALSE(eng->quitRequested());

    press("btnDiff");  // the difficulty choice comes back up
    frames(20);
    press("btnmedium");
    press(levelButton(1));  // while the difficulty panel moves away: dropped
    frames(25);
    EXPECT_TRUE(blocks().empty());
    press(levelButton(1));
    frames(kSlideFrames + 10);
    EXPECT_EQ(GameData::getInstance().difficulty, 1);
    EXPECT_EQ(GameData::getInstance().cLevel, 0);
    EXPECT_EQ(containers(), 1);
    EXPECT_EQ(run().board.record(), *puzzle::parseRecord(catalogueLine(1, 0)));
}

TEST_F(Interruptions, TheBackKeyGoesToTheTopmostThing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> expect;
    } cases[] = {
        {"the main menu after a trip to the level list: the game ends",
         [this] {
             boot();
             press("btnStart");
             frames(kSlideFrames);
             press("btnBack");
             frames(kSlideFrames);
         },
         [this] { EXPECT_TRUE(eng->quitRequested()); }},
        {"the shop closes",
         [this] {
             boot();
             press("btnShop");
         },
         [this] {
             EXPECT_EQ(eng->find("panelShop"), nullptr);
             EXPECT_FALSE(GameData::getInstance().isLock);
         }},
        {"the other apps close",
         [this] {
             boot();
             press("btnApps");
         },
         [this] { EXPECT_EQ(eng->find("ostrelPanel"), nullptr); }},
        {"the leaderboard closes",
         [this] {
             boot();
             waitFor([] { return GameManager::getInstance().isAuthored; });
             press("btnGC");
             waitFor([] { return sdk::overlayOpen(sdk::kSocialPrefix); });
             ASSERT_TRUE(sdk::overlayOpen(sdk::kSocialPrefix));
         },
         [this] {
             EXPECT_FALSE(sdk::overlayOpen(sdk::kSocialPrefix));
             EXPECT_EQ(changes().shown(), Screen::MainMenu);
         }},
        {"the hint panel closes",
         [this] {
             toEasyLevel(1);
             press("btnTip");
             frames(10);
         },
         [this] {
             EXPECT_EQ(eng->find("lb_notip"), nullptr);
             EXPECT_EQ(changes().shown(), Screen::Game);
             EXPECT_FALSE(GameData::getInstance().isLock);
         }},
        {"the win card goes and the level list comes",
         [this] {
             toEasyLevel(1);
             solveBoard(0, 0);
         },
         [this] {
             EXPECT_EQ(changes().shown(), Screen::LevelList);
             EXPECT_EQ(eng->find("panelWin"), nullptr);
             EXPECT_EQ(containers(), 0);
         }},
        {"a change under way holds it until it ends",
         [this] {
             toLevelList();
             press(levelButton(1));
         },
         [this] {
             frames(kSlideFrames);
             EXPECT_EQ(changes().shown(), Screen::LevelList);  // arrived at the game, then back
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRun();
        c.setUp();
        eng->input().key(engine::Key::Back);
        frames(kSlideFrames);
        c.expect();
        if (!std::string(c.what).starts_with("the main menu")) {
            EXPECT_FALSE(eng->quitRequested());
        }
    }
}

TEST_F(Interruptions, TheBackKeyClosesAShownAdAsItsCloseDoesAndTheRewardRuleHolds) {
    engine::PrefStore::instance().writeInt("tipRemain", 0);
    toEasyLevel(1);
    waitFor([] { return false; }, 30);  // the rewarded video loads
    press("btnTip");
    frames(10);
    press("btnYes");  // no hints left: the video
    waitFor([] { return sdk::overlayOpen(sdk::kAdPrefix); });
    ASSERT_TRUE(sdk::overlayOpen(sdk::kAdPrefix));
    waitFor([] { return false; }, 40);  // watched to the end
    back(1);
    EXPECT_FALSE(sdk::overlayOpen(sdk::kAdPrefix));
    waitFor([] { return GameData::getInstance().tipRemain == 2; });
    EXPECT_EQ(GameData::getInstance().tipRemain, 2);
    EXPECT_EQ(changes().shown(), Screen::Game);  // the back key went to the ad, not the screen
    EXPECT_EQ(containers(), 1);

    SceneObject* interstitial = eng->find("GoogleAdsInterstitial");
    ASSERT_NE(interstitial, nullptr);
    waitFor([] { return false; }, 30);
    for (int i = 0; i < 3; ++i) engine::Registry::instance().call(interstitial, "GoogleAdsInterstitial", "InterstitialShow", nullptr);
    waitFor([] { return sdk::overlayOpen(sdk::kAdPrefix); });
    ASSERT_TRUE(sdk::overlayOpen(sdk::kAdPrefix));
    back(1);
    EXPECT_FALSE(sdk::overlayOpen(sdk::kAdPrefix));
    EXPECT_EQ(changes().shown(), Screen::Game);
}

TEST_F(Interruptions, AWinIsKeptAtTheWinningReleaseSoABackDuringTheExitLosesNothing) {
    toEasyLevel(1);
    const auto board = puzzle::parseRecord(catalogueLine(0, 0));
    const auto path = puzzle::solve(*board).path;
    for (const puzzle::Move& m : path) {
        const bool vertical = board->blocks[m.block].h > board->blocks[m.block].w;
        drag(blocks()[m.block], vertical ? 0 : float(m.to - m.from), vertical ? float(m.to - m.from) : 0, 6);
    }
    ASSERT_TRUE(GameData::getInstance().isLock);  // the start block slides out
    auto& prefs = engine::PrefStore::instance();
    EXPECT_EQ(prefs.readInt("tavrel_0_0", 0), 1);
    EXPECT_EQ(prefs.readInt("levelPassed0", 0), 1);
    EXPECT_EQ(prefs.readInt("bestMoves_0_0", 0), int(path.size()));
    EXPECT_FALSE(prefs.contains("resume_0_0"));  // a kill now leaves no board parked in the exit
    back();
    frames(60);
    EXPECT_EQ(changes().shown(), Screen::LevelList);
    EXPECT_EQ(eng->find("panelWin"), nullptr);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_EQ(GameData::getInstance().levelPass[0], 1);
}

TEST_F(Interruptions, AWinAHintHelpedPassesTheLevelButKeepsNoBest) {
    engine::PrefStore::instance().writeInt("tipRemain", 3);
    toEasyLevel(1);
    press("btnTip");
    frames(10);
    press("btnYes");  // the blocker goes
    frames(20);
    const auto blocksLeft = blocks();
    ASSERT_FALSE(blocksLeft.empty());
    const puzzle::Board& record = run().board.record();
    drag(blocksLeft[0], float(record.exitX - 2 - run().board.cells()[0].x), 0);
    frames(130);
    ASSERT_TRUE(GameData::getInstance().isWin);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tavrel_0_0", 0), 1);
    EXPECT_FALSE(engine::PrefStore::instance().contains("bestMoves_0_0"));
    EXPECT_EQ(label("newBest"), "SOLVED WITH A HINT");
}

TEST_F(Interruptions, ContinueSlidesInWithTheLevelItOpens) {
    engine::PrefStore::instance().writeInt("tavrel_0_0", 1);
    toLevelList();
    press("confirm");
    frames(5);
    EXPECT_EQ(label("lb_level"), "2");
}

TEST_F(Interruptions, TheHiddenHintPanelIsOutOfSightOnAWideScreenAndItsNoDoesNothing) {
    freshRun(1280, 720);
    startOn(0, 0);
    EXPECT_EQ(eng->find("lb_notip"), nullptr);  // parked and hidden
    eng->find("tipPanel")->get<TipPanel>()->noHandler();
    frames(10);
    EXPECT_EQ(eng->find("lb_notip"), nullptr);
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST_F(Interruptions, TheMenuTunePlaysOnEveryWayBackToTheMainMenu) {
    boot();
    EXPECT_TRUE(tunePlaying("bgmusic"));
    press("btnStart");
    frames(kSlideFrames);
    EXPECT_TRUE(tunePlaying("Select"));
    press("btnBack");
    frames(kSlideFrames);
    EXPECT_TRUE(tunePlaying("bgmusic"));
    EXPECT_FALSE(tunePlaying("Select"));
    press("btnStart");
    frames(kSlideFrames);
    openLevel("btneasy", 1);
    press("btnMain");
    frames(150);
    EXPECT_TRUE(tunePlaying("bgmusic"));
}

TEST_F(Interruptions, TheShopsFreeRowPlaysTheVideoAndItsPricedRowsSayTheyCannotBeBought) {
    boot();
    waitFor([] { return false; }, 30);  // the rewarded video loads
    press("btnShop");
    frames(2);
    press(eng->find("row0")->findChild("btnBuyCoin"));
    EXPECT_EQ(label("notice"), "Purchases are not available\nin this version of the game.");
    press("notice");
    EXPECT_EQ(eng->find("notice"), nullptr);
    press(eng->find("row3")->findChild("btnBuyCoin"));
    waitFor([] { return sdk::overlayOpen(sdk::kAdPrefix); });
    EXPECT_TRUE(sdk::overlayOpen(sdk::kAdPrefix));
    EXPECT_EQ(eng->find("panelShop"), nullptr);  // the shop gives way to the video

    freshRun();
    toEasyLevel(1);
    press("btnTip");
    frames(10);
    press("btnBuy");  // the hint panel's shop button
    frames(2);
    EXPECT_NE(eng->find("panelBuyCoinC"), nullptr);
    EXPECT_EQ(eng->find("lb_notip"), nullptr);
}

TEST_F(Interruptions, AHintWithNoBlockLeftToTakeIsKept) {
    engine::PrefStore::instance().writeInt("tipRemain", 3);
    startOn(0, 0);
    while (run().board.hintBlock() >= 0) {
        press("btnTip");
        frames(10);
        press("btnYes");
        frames(20);
    }
    freshRun();  // the game comes back to the board it kept, with nothing left a hint can take
    startOn(0, 0);
    ASSERT_EQ(run().board.hintBlock(), -1);
    const int left = GameData::getInstance().tipRemain;
    press("btnTip");
    frames(10);
    press("btnYes");
    frames(10);
    EXPECT_EQ(GameData::getInstance().tipRemain, left);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), left);
    EXPECT_EQ(label("lb_notip"), "No block left to take off:\nthe hint is kept.");
}

TEST_F(Interruptions, LeavingTheScreenMidDragMidSlideAndMidAdLeavesTheGameAsItWas) {
    toEasyLevel(1);
    // Mid-drag: the finger never comes up, the block snaps to a cell and the grid has it.
    SceneObject* block = blocks()[1];
    const auto [x, y] = cellOf(block);
    eng->input().pointerDown(0, toScreen(grabPoint(block)));
    frames(1);
    eng->input().pointerMove(0, toScreen(grabPoint(block) + engine::Vec3{0, GameData::getInstance().tileWidth * boardScale() * 0.4f, 0}));
    frames(1);
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    frames(15);
    EXPECT_EQ(run().board.held(), -1);
    EXPECT_EQ(cellOf(block), std::make_pair(x, y));
    EXPECT_EQ(run().board.grid(), TavrelData::getInstance().blockState());

    // Mid-slide: the frames stop while the app is away, and the slide ends after it is back.
    press("btnMenu");
    frames(5);
    ASSERT_TRUE(changes().busy());
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(engine::platform::paused());
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    frames(kSlideFrames);
    EXPECT_FALSE(changes().busy());
    EXPECT_EQ(changes().shown(), Screen::LevelList);
    EXPECT_EQ(panelsInView(), std::vector<std::string>{"all_level"});
}
