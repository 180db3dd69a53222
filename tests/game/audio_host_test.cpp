// The audio host and the manager's music channels and effects; the tunes of the screens on the music stream.
#include <SDL_mixer.h>

#include <functional>

#include "GameHarness.h"
#include "RoadHarness.h"
#include "audio/musicScript.h"
#include "engine/sound/SoundVoice.h"

class AudioHostRun : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        engine::SceneObject* music = eng->create("music");  // before the run's manager looks for it
        music->setPersistent(true);
        GameManager::getInstance().hostLoaded = true;  // as if the boot scene had already run: no scene switch
        host = music->add<musicScript>();
        frames(1);
        GameManager::getInstance().init();
    }
    musicScript* host = nullptr;
    GameManager& gm() { return GameManager::getInstance(); }
};

TEST_F(AudioHostRun, MoreThanThirtyEffectSourcesAreTrimmedByTheOldestFifteen) {
    host->startRoutine(host->recycle());  // a host that started the run trims all along
    for (int i = 0; i < 31; ++i) ASSERT_NE(gm().playSfx("click"), nullptr);
    EXPECT_EQ(host->asgroups.size(), 31u);
    engine::SoundVoice* newest = host->asgroups.back().get();
    engine::SoundVoice* oldestKept = host->asgroups[15].get();
    frames(8);  // past the next 0.1 s step
    EXPECT_EQ(host->asgroups.size(), 16u);
    EXPECT_EQ(host->asgroups.front().get(), oldestKept);
    EXPECT_EQ(host->asgroups.back().get(), newest);
    std::vector<engine::SoundVoice*> left;
    host->sceneObject()->collectInSubtree(left);
    EXPECT_EQ(left.size(), 16u);
}

TEST_F(AudioHostRun, OnlyTheFirstSourceOfAKeyIsRecordedAndStoppedByStopAll) {
    engine::SoundVoice* first = gm().playSfx("click");
    engine::SoundVoice* second = gm().playSfx("click");
    gm().playSfx("click");
    EXPECT_EQ(gm().currentSFX.size(), 1u);
    gm().stopAllSFX();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(gm().currentSFX.empty());
}

TEST_F(AudioHostRun, MutedEffectsMakeNoSource) {
    GameData::getInstance().isSfxOn = 1;
    EXPECT_EQ(gm().playSfx("click"), nullptr);
    EXPECT_TRUE(host->asgroups.empty());
}

TEST_F(AudioHostRun, TunesReuseTheirSourceAndAStoppedTunePlaysAgain) {
    gm().playMusic("bgmusic", false);
    ASSERT_TRUE(gm().bgMusic);
    engine::SoundVoice* tune = gm().bgMusic.get();
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(gm().musicName, "bgmusic");
    gm().playMusic("bgmusic", false);  // already playing: nothing
    EXPECT_EQ(gm().bgMusic.get(), tune);
    gm().stopMusic("bgmusic");
    EXPECT_FALSE(tune->isPlaying());
    gm().playMusic("bgmusic", false);  // the second turning-off of the music toggle must be heard
    EXPECT_TRUE(tune->isPlaying());
    EXPECT_EQ(gm().bgMusic.get(), tune);
    std::vector<engine::SoundVoice*> sources;
    host->sceneObject()->collectInSubtree(sources);
    EXPECT_EQ(sources.size(), 1u);

    gm().playSelect("Select", false);
    gm().playSelect("Select", false);
    EXPECT_FALSE(gm().Select);  // "Select" does not begin with "bg": never remembered
    EXPECT_EQ(gm().musicName, "bgmusic");
    GameData::getInstance().isSoundOn = 1;
    gm().stopBGMusic();
    gm().playMusic("bgmusic", false);
    EXPECT_FALSE(tune->isPlaying());  // muted: nothing starts
}

TEST_F(AudioHostRun, BackKeyOnTheGameScreenStopsEffectsAndGoesToTheLevelMenu) {
    load("Game");
    engine::SoundVoice* effect = gm().playSfx("win");
    eng->input().key(engine::Key::Back);
    frames(2);
    EXPECT_FALSE(effect && effect->isPlaying());
    EXPECT_TRUE(engine::log::contains("back key in scene Game"));
}

// The road through the three screens and back, from the boot scene: each screen's tune is the one streamed tune that
// plays, and the mixer's music stream plays it when there is a device.
class TunesOnTheRoad : public RoadHarness {
protected:
    static bool streaming() { return engine::AudioSystem::instance().hasDevice() && Mix_PlayingMusic(); }
    static bool streamPaused() { return engine::AudioSystem::instance().hasDevice() && Mix_PausedMusic(); }

    void playTheRoad(bool device) {
        boot();
        struct Step {
            const char* what;
            std::function<void()> go;
            const char* tune;
        };
        const Step steps[] = {
            {"the main menu", [] {}, "bgmusic"},
            {"PLAY",
             [&] {
                 press("btnStart");
                 frames(kSlideFrames);
             },
             "Select"},
            {"a level", [&] { openLevel("btneasy", 1); }, "Game"},
            {"back to the level list", [&] { back(); }, "Select"},
            {"back to the main menu", [&] { back(); }, "bgmusic"},
        };
        for (const Step& step : steps) {
            step.go();
            EXPECT_EQ(streamedTunesPlaying(), std::vector<std::string>{step.tune}) << step.what;
            EXPECT_EQ(streaming(), device) << step.what;
        }
        appEvent(SDL_APP_WILLENTERBACKGROUND);
        EXPECT_EQ(streamPaused(), device);
        appEvent(SDL_APP_DIDENTERFOREGROUND);
        frames(2);
        EXPECT_FALSE(streamPaused());
        EXPECT_EQ(streamedTunesPlaying(), std::vector<std::string>{"bgmusic"});
        EXPECT_EQ(streaming(), device);
    }
};

TEST_F(TunesOnTheRoad, EachScreensTuneIsTheStreamedMusicAndChangesWithTheScreen) {
    ASSERT_TRUE(engine::AudioSystem::instance().hasDevice());
    playTheRoad(true);
}

TEST_F(TunesOnTheRoad, WithoutASoundDeviceTheRoadRunsSilentlyWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::log::clear();
    EXPECT_FALSE(engine::AudioSystem::instance().open());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(engine::log::contains("audio: no device ("));
    playTheRoad(false);
}
