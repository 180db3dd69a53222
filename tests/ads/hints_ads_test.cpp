// The hint budget and the ads on the real game scene: hints taking blocks off the board or showing the next move
// (worked out on the solver thread), the rewarded video paying two hints once (its events on the stand-in's own
// thread), the interstitial's every-third rule.
#include <thread>

#include "ads/AdsSdk.h"
#include "ads/GoogleAdsInterstitial.h"
#include "ads/GoogleAdsRewards.h"
#include "core/MoveArrow.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/GameHarness.h"
#include "hints/TipPanel.h"
#include "sdk/StandInAds.h"
#include "services/Localization.h"

using engine::SceneObject;

namespace {
// An ads SDK whose interstitials are loaded or not as the test says, and count their shows; no thread.
struct FakeInterstitial : sdk::InterstitialAd {
    bool* loaded;
    int* shows;
    FakeInterstitial(bool* l, int* s) : loaded(l), shows(s) {}
    void load(const sdk::AdRequest&) override {}
    bool isLoaded() const override { return *loaded; }
    void show() override { ++*shows; }
    void destroy() override {}
};
// A rewarded video or banner that never loads: this fake is about interstitials.
struct IdleRewarded : sdk::RewardedAd {
    void load(const sdk::AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};
struct IdleBanner : sdk::BannerView {
    void load(const sdk::AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void hide() override {}
    void destroy() override {}
};
struct FakeAds : sdk::MobileAds {
    bool loaded = true;
    int shows = 0, made = 0;
    void initialize(std::function<void()>) override {}
    std::unique_ptr<sdk::RewardedAd> createRewardedAd(const std::string&, sdk::RewardedAdEvents) override {
        return std::make_unique<IdleRewarded>();
    }
    std::unique_ptr<sdk::InterstitialAd> createInterstitialAd(const std::string&, sdk::FullScreenAdEvents) override {
        ++made;
        return std::make_unique<FakeInterstitial>(&loaded, &shows);
    }
    std::unique_ptr<sdk::BannerView> createBannerView(const std::string&, sdk::AdSize, sdk::AdPosition, sdk::BannerEvents) override {
        return std::make_unique<IdleBanner>();
    }
};
}  // namespace

class HintsAndAds : public GameHarness {
protected:
    void TearDown() override {
        ads::useSdk(nullptr);
        GameHarness::TearDown();
    }
    // The game screen of a level, with the hint budget given.
    void startOn(int difficulty, int level, int hints) {
        engine::PrefStore::instance().writeInt("tipRemain", hints);
        GameData::getInstance().difficulty = difficulty;
        GameData::getInstance().cLevel = level;
        load("Game");
        frames(2);
    }
    TipPanel* panel() const { return eng->find("tipPanel")->get<TipPanel>(); }
    int hints() const { return GameData::getInstance().tipRemain; }
    // Opens the panel with the hint button and waits for the slide to end.
    void openPanel() {
        press("btnTip");
        frames(10);
    }
    void useHint() {
        openPanel();
        press("btnYes");
        frames(10);
    }
    void waitFor(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the stand-in's thread answers meanwhile
        }
    }
};

TEST_F(HintsAndAds, AHintTakesTheFirstOrdinaryBlockFreesItsCellsAndIsStoredAtOnce) {
    startOn(4, 59, 2);
    const auto before = blocks();
    ASSERT_GE(before.size(), 3u);
    SceneObject* first = before[1];  // the first block after the start block
    const auto [x, y] = cellOf(first);
    const int type = std::stoi(first->name);
    openPanel();
    EXPECT_TRUE(GameData::getInstance().isLock);  // the panel holds the board
    press("btnYes");
    frames(10);
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), 1);
    EXPECT_EQ(blocks().size(), before.size() - 1);
    puzzle::Grid::Axis axis;
    puzzle::Grid::axisOf(type, axis);
    for (int i = 0; i < axis.length; ++i)
        EXPECT_FALSE(TavrelData::getInstance().occupied(axis.horizontal ? x + i : x, axis.horizontal ? y : y + i)) << i;
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_TRUE(eng->find("tipParticle")->get<engine::ParticleBurst>()->playing());

    useHint();
    useHint();  // none left: nothing spent, nothing taken
    EXPECT_EQ(hints(), 0);
    EXPECT_EQ(blocks().size(), before.size() - 2);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), 0);
}

// On easy level 1 the stone blocker (block 1, from (2, 2)) goes down or up out of the start block's row.
TEST_F(HintsAndAds, ShowAMovePointsTheBlockOfTheNextMoveItsWayAndIsPaidOnceInOneSave) {
    startOn(0, 0, 2);
    const std::vector<puzzle::BlockCell> before = run().board.cells();
    openPanel();
    panel()->moveHandler();
    panel()->moveHandler();  // a double tap: one search, one hint
    waitFor([&] { return MoveArrow::shown() != nullptr; });
    ASSERT_NE(MoveArrow::shown(), nullptr);
    const puzzle::BlockStep step = MoveArrow::shown()->step();
    EXPECT_EQ(step.block, 1);
    EXPECT_EQ(std::make_pair(step.fromX, step.fromY), std::make_pair(2, 2));
    EXPECT_EQ(step.toX, 2);
    EXPECT_TRUE(step.toY == 0 || step.toY == 4) << step.toY;
    EXPECT_EQ(MoveArrow::published(), (nlohmann::json{{"block", 1}, {"to", step.toY}}));
    frames(30);
    EXPECT_EQ(hints(), 1);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), 1);
    EXPECT_EQ(run().board.cells(), before);  // the block is not moved for the player
    EXPECT_FALSE(panel()->isShowed);
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_EQ(eng->find("moveArrow")->parent(), eng->find("gridContainer"));

    openPanel();
    press("btnMove");  // the move already stands on the board: the panel closes, nothing more is paid
    frames(30);
    EXPECT_EQ(hints(), 1);
    EXPECT_NE(MoveArrow::shown(), nullptr);
}

TEST_F(HintsAndAds, TheArrowGoesWhenTheBoardChangesOrIsLeft) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"another move", [&] { drag(blocks()[1], 0, -1); }},
        {"an undo", [&] { press("btnUndo"); }},
        {"a retry", [&] { press("btnRetry"); }},
        {"the board left", [&] { run().changes.back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        startOn(0, 0, 2);
        drag(blocks()[1], 0, 2);  // the blocker up out of the start block's row: the start block may leave next
        openPanel();
        panel()->moveHandler();
        waitFor([&] { return MoveArrow::shown() != nullptr; });
        ASSERT_NE(MoveArrow::shown(), nullptr);
        EXPECT_EQ(MoveArrow::shown()->step().block, 0);
        frames(30);
        c.act();
        frames(30);
        EXPECT_EQ(MoveArrow::published(), nullptr);
        EXPECT_EQ(eng->find("moveArrow"), nullptr);
        EXPECT_EQ(hints(), 1);  // paid once, and not given back
    }
}

TEST_F(HintsAndAds, AnAnswerComingAfterThePanelOrTheBoardIsGoneShowsAndPaysNothing) {
    struct Case {
        const char* name;
        std::function<void()> act;  // in the frame of the ask, so the answer comes after it
    };
    const Case cases[] = {
        {"no", [&] { panel()->noHandler(); }},
        {"the back key", [&] { run().changes.back(); }},
        {"yes, taking a block instead", [&] { panel()->yesHandler(); }},
        {"the screen left",
         [&] {
             run().changes.back();
             run().changes.back();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        startOn(0, 0, 3);
        openPanel();
        panel()->moveHandler();
        c.act();
        for (int i = 0; i < 30; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the solver thread answers meanwhile
        }
        EXPECT_EQ(MoveArrow::published(), nullptr);
        EXPECT_EQ(eng->find("moveArrow"), nullptr);
        const int left = std::string(c.name).starts_with("yes") ? 2 : 3;
        EXPECT_EQ(hints(), left);
        EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), left);
    }
}

TEST_F(HintsAndAds, ABoardWithNoWayOutKeepsTheHintAndThePanelSaysSo) {
    GameData::getInstance().isTesting = true;  // a record played as it stands, as from the editor
    GameData::getInstance().testData =
        nlohmann::json::parse(R"({"w":6,"h":6,"b":[{"x":0,"y":2,"w":2,"h":1},{"x":3,"y":2,"w":2,"h":1}],"e":{"x":6,"y":2}})");
    startOn(0, 0, 2);
    openPanel();
    press("btnMove");
    waitFor([] { return engine::log::contains("hint: the board as it stands has no move to show"); });
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(MoveArrow::published(), nullptr);
    EXPECT_TRUE(panel()->isShowed);
    EXPECT_EQ(eng->find("lb_notip")->get<engine::Text>()->text, Localization::Get("noMoveToShow"));
    EXPECT_TRUE(engine::log::contains("hint: the board as it stands has no move to show; the hint is kept"));
}

TEST_F(HintsAndAds, ThePanelTakesPressesOnlyAtRest) {
    startOn(4, 59, 3);
    press("btnTip");  // sliding in
    press("btnNo");   // only its sound
    frames(10);
    EXPECT_TRUE(panel()->isShowed);
    press("btnYes");  // slides out
    press("btnYes");  // a second yes during the slide-out spends nothing
    frames(10);
    EXPECT_EQ(hints(), 2);
    EXPECT_FALSE(panel()->isShowed);
    GameData::getInstance().isLock = true;  // another panel holds the board
    press("btnTip");
    frames(10);
    EXPECT_FALSE(panel()->isShowed);
}

TEST_F(HintsAndAds, AVideoWatchedToTheEndPaysTwoHintsOnceAndAnAbandonedOneNothing) {
    sdk::AdsSettings settings;
    settings.initDelay = settings.loadDelay = settings.eventDelay = 0;
    settings.rewardSeconds = 0.5;
    ads::useSdk(std::make_shared<sdk::StandInAds>(settings));
    startOn(4, 59, 0);
    auto* rewards = eng->find("GoogleAdsRewards")->get<GoogleAdsRewards>();
    waitFor([&] { return rewards->rewardedAd && rewards->rewardedAd->isLoaded(); });
    ASSERT_TRUE(rewards->rewardedAd->isLoaded());
    useHint();  // none left: the video shows
    waitFor([&] { return eng->find("AdClose") != nullptr; });
    ASSERT_NE(eng->find("AdClose"), nullptr);
    for (int i = 0; i < 40; ++i) press("btnTip");  // pressing while the video runs reaches nothing under it
    waitFor([&] { return rewards->reward_flg; });
    press("AdClose");
    waitFor([&] { return hints() == 2; });
    EXPECT_EQ(hints(), 2);
    EXPECT_EQ(engine::PrefStore::instance().readInt("tipRemain", -1), 2);
    frames(30);
    EXPECT_EQ(hints(), 2);  // paid once
    EXPECT_FALSE(rewards->reward_flg);

    useHint();
    useHint();  // spends both
    waitFor([&] { return rewards->rewardedAd && rewards->rewardedAd->isLoaded(); });
    useHint();  // shows the fresh video; closed at once
    waitFor([&] { return eng->find("AdClose") != nullptr; });
    press("AdClose");
    frames(60);
    EXPECT_EQ(hints(), 0);
}

TEST_F(HintsAndAds, EveryThirdRequestShowsALoadedInterstitial) {
    auto fake = std::make_shared<FakeAds>();
    ads::useSdk(fake);
    GoogleAdsInterstitial::nowGameOverCount = 0;
    startOn(0, 0, 3);
    auto* interstitial = eng->find("GoogleAdsInterstitial")->get<GoogleAdsInterstitial>();
    struct Step {
        bool loaded;
        int shows, count;
    };
    const Step steps[] = {{true, 0, 1}, {true, 0, 2},  {true, 1, 0},  {true, 1, 1},  {true, 1, 2},
                          {true, 2, 0}, {false, 2, 1}, {false, 2, 2}, {false, 2, 3}, {true, 3, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        fake->loaded = steps[i].loaded;
        interstitial->InterstitialShow();
        EXPECT_EQ(fake->shows, steps[i].shows) << "request " << i + 1;
        EXPECT_EQ(GoogleAdsInterstitial::nowGameOverCount, steps[i].count) << "request " << i + 1;
    }
    const int before = fake->made;
    interstitial->HandleOnAdClosed();  // a close asks for the next one at once
    EXPECT_EQ(fake->made, before + 1);
}
