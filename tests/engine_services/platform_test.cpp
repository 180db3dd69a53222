// Platform services: which addresses open, app pauses translated to sound, and quitting through the engine.
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/sound/AudioSystem.h"

namespace {
namespace platform = engine::platform;

// Checks three platform services by what can be seen from outside: return values, the last opened
// address, the pause state and the log. The fixture makes the log quiet and empty and switches to
// headless mode before each test. Addresses and app events are run from tables of cases. The pause
// sequences run one after another on the same process-wide state, so each ends unpaused to give
// the next a clean start. The quit test depends on its order: first with no engine, then with one
// alive.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        engine::log::clear();
        platform::setHeadless(true);
    }
};

TEST_F(PlatformTest, OnlyWebAndStoreAddressesOpen) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.org/games?id=1", true},
        {"http://example.org", true},
        {"market://details?id=org.example.game", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nmore", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        const std::string before = platform::lastOpenedUrl();
        engine::log::clear();
        EXPECT_EQ(platform::openUrl(url), opens);
        EXPECT_EQ(platform::lastOpenedUrl(), opens ? url : before);
        EXPECT_EQ(engine::log::contains("open url: " + url), opens);
        EXPECT_EQ(engine::log::contains("open url refused"), !opens);
    }
}

SDL_Event appEvent(Uint32 type) {
    // Zeroes the whole event, so fields a test does not set hold no stray bytes.
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e = appEvent(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

TEST_F(PlatformTest, BackgroundMinimiseAndHidingPauseSoundUntilBothEnd) {
    const SDL_Event background = appEvent(SDL_APP_WILLENTERBACKGROUND), foreground = appEvent(SDL_APP_DIDENTERFOREGROUND);
    const SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED), restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event hidden = windowEvent(SDL_WINDOWEVENT_HIDDEN), shown = windowEvent(SDL_WINDOWEVENT_SHOWN);
    const SDL_Event key = appEvent(SDL_KEYDOWN);
    // Each pair is an event and the pause state expected right after it. Background and minimised
    // count separately: in the third sequence foreground ends only the first, so the pause lasts
    // until restored. A key event changes nothing in either state.
    const std::vector<std::vector<std::pair<SDL_Event, bool>>> sequences{
        {{background, true}, {key, true}, {foreground, false}},
        {{minimised, true}, {restored, false}},
        {{background, true}, {minimised, true}, {foreground, true}, {restored, false}},
        {{key, false}, {restored, false}},
        {{hidden, true}, {key, true}, {shown, false}},
        {{background, true}, {hidden, true}, {shown, true}, {foreground, false}},
    };
    for (size_t i = 0; i < sequences.size(); ++i) {
        for (size_t step = 0; step < sequences[i].size(); ++step) {
            const auto& [event, paused] = sequences[i][step];
            EXPECT_EQ(platform::handleAppEvent(event), paused) << "sequence " << i << ", step " << step;
            EXPECT_EQ(platform::paused(), paused) << "sequence " << i << ", step " << step;
            EXPECT_EQ(engine::AudioSystem::instance().paused(), paused) << "sequence " << i << ", step " << step;
        }
    }
}

TEST_F(PlatformTest, QuitAsksTheRunningEngine) {
    platform::quit();  // no engine: a log line, nothing else
    EXPECT_TRUE(engine::log::contains("no engine runs"));
    // Constructing an engine is enough for platform::quit() to reach it. The check before the
    // second call shows that the earlier request, made without an engine, was not saved up for it.
    engine::Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    platform::quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
