// The game from its boot scene, the three screens loaded together, with the helpers of a player's road: the level
// buttons, opening a level, solving its board with pointer drags, the tune that plays.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include <functional>
#include <memory>

#include "GameHarness.h"
#include "ads/AdsSdk.h"
#include "core/GameManager.h"
#include "engine/platform/Platform.h"
#include "engine/sound/SoundVoice.h"
#include "engine/ui/Image.h"
#include "puzzle/solver.h"
#include "screens/LevelMenu.h"
#include "screens/PanelSlide.h"
#include "sdk/StandInAds.h"
#include "sdk/StandInSocial.h"

class RoadHarness : public GameHarness {
protected:
    static constexpr int kSlideFrames = 45;  // a 0.6 s slide, and a little more

    // A new launch: the boot scene hands over to the main menu, which loads the level menu and the game.
    void boot() {
        load("Boot");
        for (int i = 0; i < 20 && !(eng->find("all_game") && eng->find("all_level")); ++i) frames(1);
        frames(70);  // the main menu's fade in from black
        ASSERT_EQ(eng->currentSceneName(), "MainMenu");
        ASSERT_NE(eng->find("all_game"), nullptr);
    }
    float x(const std::string& panel) const { return eng->find(panel)->localPosition().x; }
    float moveX() const { return panels::stepOf(eng->find("all_level")); }
    LevelMenu* levelMenu() const { return eng->find("all_level")->parent()->get<LevelMenu>(); }
    engine::SceneObject* levelButton(int number) const { return eng->find("level" + std::to_string(number)); }
    bool locked(int number) const {
        engine::SceneObject* lock = levelButton(number)->findChild("lock");
        return lock->get<engine::Image>()->enabled();
    }
    engine::Color tint(int number) const { return levelButton(number)->get<engine::Image>()->color; }

    // Start, a difficulty, a level: the board of that level is built at the end of the slide.
    void openLevel(const char* difficultyButton, int number) {
        press(difficultyButton);
        frames(25);  // the difficulty panel goes down
        press(levelButton(number));
        frames(kSlideFrames + 5);
    }
    // Plays the board along the solver's optimal sequence with pointer drags; the win panel pops up.
    void solveBoard(int difficulty, int level) {
        const auto board = puzzle::parseRecord(catalogueLine(difficulty, level));
        ASSERT_TRUE(board);
        solveBoard(*board);
    }
    void solveBoard(const puzzle::Board& board) {
        for (const puzzle::Move& m : puzzle::solve(board).path) {
            const auto onBoard = blocks();
            ASSERT_LT(size_t(m.block), onBoard.size());
            const bool vertical = board.blocks[m.block].h > board.blocks[m.block].w;
            const float cells = float(m.to - m.from);
            drag(onBoard[m.block], vertical ? 0 : cells, vertical ? cells : 0);
        }
        frames(130);  // the exit motion, the win, the card's pop-up
        ASSERT_TRUE(GameData::getInstance().isWin);
    }
    // The back key, then frames for what it starts.
    void back(int settle = kSlideFrames) {
        eng->input().key(engine::Key::Back);
        frames(settle);
    }
    // Two taps on the object, the second two frames after the first (well within 0.1 s).
    void doubleTap(const std::string& name) {
        engine::SceneObject* o = eng->find(name);
        ASSERT_NE(o, nullptr) << name;
        renderer->render();
        const engine::Vec2 at = screenCentre(o);
        for (int i = 0; i < 2; ++i) {
            eng->input().pointerDown(0, at);
            frames(1);
            eng->input().pointerUp(0, at);
            frames(1);
        }
    }
    bool tunePlaying(const std::string& clip) const {
        const auto sources = audioSources();
        return std::any_of(sources.begin(), sources.end(), [&](auto* s) { return s->clip && s->clip->name() == clip && s->isPlaying(); });
    }
    // The clips of the audio host's sources that play on the music stream.
    std::vector<std::string> streamedTunesPlaying() const {
        std::vector<std::string> tunes;
        for (engine::SoundVoice* s : audioSources())
            if (s->clip && s->clip->streamed() && s->isPlaying()) tunes.push_back(s->clip->name());
        return tunes;
    }
    std::vector<engine::SoundVoice*> audioSources() const {
        std::vector<engine::SoundVoice*> sources;
        if (engine::SceneObject* music = eng->find("music")) music->collectInSubtree(sources);
        return sources;
    }

    // The stand-in ads and social service with no delays, a rewarded video lasting rewardSeconds; and without them.
    static void useInstantServices(double rewardSeconds) {
        sdk::AdsSettings ads;
        ads.initDelay = ads.loadDelay = 0;
        ads.rewardSeconds = rewardSeconds;
        ads::useSdk(std::make_shared<sdk::StandInAds>(ads));
        sdk::SocialSettings social;
        social.signInDelay = social.completionDelay = 0;
        GameManager::useSocialService(std::make_shared<sdk::StandInSocial>(social));
    }
    static void dropServices() {
        ads::useSdk(nullptr);
        GameManager::useSocialService(nullptr);
    }
    // The app's lifecycle event of an SDL event type, as the system sends it.
    static void appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        engine::platform::handleAppEvent(e);
    }
    // Every "gridContainer" in the loaded scenes, shown or not.
    int containers() const {
        int n = 0;
        std::function<void(const engine::SceneObject&)> count = [&](const engine::SceneObject& o) {
            n += o.name == "gridContainer";
            for (const auto& c : o.children()) count(*c);
        };
        for (const auto& sc : eng->scenes())
            for (const auto& r : sc->roots()) count(*r);
        return n;
    }
};

// The road with the stand-in ads and social service answering at once (a rewarded video of 0.3 s).
class InstantRoad : public RoadHarness {
protected:
    void SetUp() override {
        RoadHarness::SetUp();
        useInstantServices(0.3);
    }
    void TearDown() override {
        dropServices();
        RoadHarness::TearDown();
    }
};
