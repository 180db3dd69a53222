// The player's settings as a player meets them: the ads consent bar of a fresh save and its answer reaching the
// stand-in ads and outliving a restart; reduced motion turning every screen change into a short fade that arrives
// where the slide does; larger text drawn larger and still inside the labels of the settings in every language.
#include <cmath>
#include <set>
#include <string>

#include "RoadHarness.h"

#include "core/GameRun.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"
#include "screens/AdsConsentBar.h"
#include "services/Localization.h"
#include "util/ShortFade.h"

using engine::SceneObject;
using Screen = ScreenChanges::Screen;

namespace {
bool logged(const std::string& text) { return engine::log::contains(text); }
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

class Settings : public InstantRoad {
protected:
    void TearDown() override {
        engine::setTextScale(1);
        unsetenv(engine::platform::kReducedMotionVariable);
        InstantRoad::TearDown();
    }
    bool barShown() const { return eng->find(AdsConsentBar::kObjectName) != nullptr; }
    nlohmann::json published(const std::string& key) const { return eng->published().at("settings").at(key); }
    void openSettings() {
        press("btnSettings");
        frames(2);
        ASSERT_NE(eng->find("btnSettingsClose"), nullptr);
    }
    // A press on a settings switch, the panel opened and closed around it.
    void switchSetting(const std::string& name) {
        openSettings();
        press(name);
        press("btnSettingsClose");
        frames(2);
    }
};

// The bar stands at the foot of a fresh menu over no control; until it is answered every ad is asked for without
// personalisation. Its answer is kept, hides the bar, asks for the banner again under it, and after a restart the
// bar stays away and every ad is asked for as answered.
TEST_F(Settings, TheConsentBarsAnswerReachesTheStandInAndOutlivesARestart) {
    struct Case {
        const char* button;
        bool personalised;
        const char* consent;  // as the dump gives it
    };
    for (const Case& c : {Case{"btnConsentYes", true, "personalised"}, Case{"btnConsentNo", false, "nonPersonalised"}}) {
        SCOPED_TRACE(c.button);
        freshRun();
        engine::PrefStore::instance().erase("adsConsent");
        engine::log::clear();
        boot();
        ASSERT_TRUE(barShown());
        EXPECT_EQ(published("adsConsent"), "unanswered");
        const engine::Rect bar = screenRect(eng->find(AdsConsentBar::kObjectName));
        for (const char* control : {"btnStart", "btnDaily", "btnCode", "btnMore", "btnApps", "btnReview", "linkFacebook", "btnSettings"})
            EXPECT_FALSE(overlap(bar, screenRect(eng->find(control)))) << control;
        for (const char* ad : {"Banner", "Rewarded video", "Interstitial"})
            EXPECT_TRUE(logged("ads stand-in: " + std::string(ad) + " load"));
        EXPECT_FALSE(logged(", personalised ads"));

        engine::log::clear();
        press(c.button);
        frames(3);
        EXPECT_FALSE(barShown());
        EXPECT_EQ(run().progress.adsConsent(), c.personalised);
        EXPECT_EQ(published("adsConsent"), c.consent);
        EXPECT_EQ(logged("ads stand-in: Banner load for ad unit"), c.personalised);  // asked again only when it changes
        EXPECT_EQ(logged("Banner load for ad unit tavrel-banner-bottom, personalised ads"), c.personalised);

        freshRun();
        engine::log::clear();
        boot();
        EXPECT_FALSE(barShown());
        EXPECT_EQ(published("adsConsent"), c.consent);
        EXPECT_EQ(logged(", personalised ads"), c.personalised);
        EXPECT_EQ(logged(", non-personalised ads"), !c.personalised);
    }
}

// Answered in the settings instead, the bar goes too, and the switch turns the answer over both ways.
TEST_F(Settings, TheSettingsSwitchAnswersTheConsentAndTurnsItOver) {
    boot();
    switchSetting("btnSettingsAds");
    EXPECT_FALSE(barShown());
    EXPECT_EQ(run().progress.adsConsent(), true);
    switchSetting("btnSettingsAds");
    EXPECT_EQ(run().progress.adsConsent(), false);
    EXPECT_TRUE(logged("Banner load for ad unit tavrel-banner-bottom, non-personalised ads"));
}

// The road from the menu to a board and back, with and without reduced motion: the same screens are reached, one at
// a time, with one board. With reduced motion no screen is ever seen between two places: each stands where it was or
// where it goes, while the veil of a short fade darkens the screen; the difficulty panel goes under a fade too, and
// the screen shakes no more at a hint.
TEST_F(Settings, ReducedMotionMakesEveryScreenChangeAShortFadeOfTheSameOutcome) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        freshRun();
        engine::PrefStore::instance().writeInt("reducedMotion", reduced ? 1 : 0);
        engine::PrefStore::instance().erase("resume_0_0");  // the board as the level starts, with every hint
        engine::PrefStore::instance().writeInt("tipRemain", 3);
        boot();
        EXPECT_EQ(published("reducedMotion"), reduced);
        const float width = moveX();
        std::set<std::string> between;  // panels seen away from both of their places
        bool veiled = false;
        // A press, then the change's frames watched: each panel at 0 or a whole screen to either side.
        const auto changeBy = [&](const std::function<void()>& act, Screen arrives) {
            act();
            for (int i = 0; i < kSlideFrames + 10; ++i) {
                frames(1);
                veiled = veiled || eng->find(shortfade::kVeilName);
                for (const char* panel : {"all_mainMenu", "all_level", "all_game"}) {
                    const float at = std::fabs(x(panel));
                    if (std::fabs(at) > 0.5f && std::fabs(at - width) > 0.5f) between.insert(panel);
                }
            }
            EXPECT_EQ(run().changes.shown(), arrives);
            EXPECT_EQ(run().changes.takingInput(), ScreenChanges::nameOf(arrives));
            EXPECT_EQ(eng->find(shortfade::kVeilName), nullptr);
        };
        changeBy([&] { press("btnStart"); }, Screen::LevelList);
        press("btneasy");  // the difficulty panel goes: faded too
        bool panelFaded = false;
        for (int i = 0; i < 25; ++i) {
            frames(1);
            panelFaded = panelFaded || eng->find(shortfade::kVeilName);
        }
        EXPECT_EQ(panelFaded, reduced);
        changeBy([&] { press(levelButton(1)); }, Screen::Game);
        EXPECT_EQ(containers(), 1);
        EXPECT_EQ(run().played().kind, BoardKind::Level);
        EXPECT_EQ(GameData::getInstance().cLevel, 0);

        const engine::Vec3 camera = eng->find("Back_UI_Cam")->localPosition();
        bool shaken = false;
        press("btnTip");
        frames(kSlideFrames);
        press("btnYes");
        for (int i = 0; i < 60; ++i) {
            frames(1);
            shaken = shaken || !(eng->find("Back_UI_Cam")->localPosition() == camera);
        }
        EXPECT_EQ(shaken, !reduced);
        EXPECT_EQ(GameData::getInstance().tipRemain, 2);

        changeBy([&] { eng->input().key(engine::Key::Back); }, Screen::LevelList);
        changeBy([&] { eng->input().key(engine::Key::Back); }, Screen::MainMenu);
        EXPECT_EQ(containers(), 0);
        EXPECT_EQ(veiled, reduced);
        EXPECT_EQ(between.empty(), reduced) << "panels between places: " << between.size();
    }
}

// Reduced motion starts as the system asks until the player chooses, and the choice outlives a restart.
TEST_F(Settings, ReducedMotionFollowsTheSystemUntilThePlayerChooses) {
    setenv(engine::platform::kReducedMotionVariable, "1", 1);
    freshRun();
    boot();
    EXPECT_EQ(published("reducedMotion"), true);
    switchSetting("btnSettingsMotion");
    EXPECT_EQ(run().progress.reducedMotion(), false);
    freshRun();
    boot();
    EXPECT_EQ(published("reducedMotion"), false);  // the player's choice over the system's wish
}

// Larger text: kept and published; the menu's labels are drawn larger where their rectangles leave room, and every
// label of the settings panel and the consent bar fits its rectangle in every language, at either size.
TEST_F(Settings, LargerTextScalesTheLabelsAndTheSettingsStillFitInEveryLanguage) {
    boot();
    openSettings();
    engine::Text* title = eng->find("lbSettingsTitle")->get<engine::Text>();
    EXPECT_FLOAT_EQ(title->enlargement(renderer->texts()), 1);
    press("btnSettingsText");
    EXPECT_TRUE(run().progress.largerText());
    EXPECT_EQ(published("largerText"), true);
    EXPECT_FLOAT_EQ(engine::textScale(), PlayerSettings::kLargerTextScale);
    EXPECT_FLOAT_EQ(title->enlargement(renderer->texts()), PlayerSettings::kLargerTextScale);

    std::vector<engine::Text*> labels;
    for (const char* part : {"settingsPanel", AdsConsentBar::kObjectName}) eng->find(part)->collectInSubtree(labels);
    ASSERT_GT(labels.size(), 10u);
    for (engine::Text* label : labels) label->sceneObject()->setActive(true);  // both labels of each switch
    Localization* texts = Localization::Instance();
    for (const float scale : {1.f, PlayerSettings::kLargerTextScale}) {
        engine::setTextScale(scale);
        for (int language = 0; language < int(texts->languages.size()); ++language) {
            texts->SetLanguage(language);
            frames(1);
            for (const engine::Text* label : labels) {
                // In the label's own units, as its size is given.
                const auto rect = engine::uiWorldRect(*label->sceneObject());
                const engine::Vec3 world = label->sceneObject()->worldScale();
                const engine::Vec2 box{rect->w / world.x, rect->h / world.y};
                const int px = int(std::lround(label->size * label->enlargement(renderer->texts())));
                const engine::Vec2 drawn = renderer->texts().measure({label->text, label->font, px, label->wrap ? int(box.x) : 0, 1, 0});
                EXPECT_LE(drawn.x, box.x + 1) << label->text << " at " << scale;
                EXPECT_LE(drawn.y, box.y + 1) << label->text << " at " << scale;
            }
        }
    }
    freshRun();
    boot();
    EXPECT_FLOAT_EQ(engine::textScale(), PlayerSettings::kLargerTextScale);  // kept for the next launch
}
