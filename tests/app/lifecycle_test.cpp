// The app's life as a phone imposes it, played through a whole session: the background stops the clock (no
// routines or tweens advance) and pauses sound until the game comes back, low memory drops the picture and label
// textures and the files read, which are made again as the next frame draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/Session.h"
#include "engine/runtime/Log.h"
#include "engine/sound/AudioSystem.h"

namespace {

class Lifecycle : public ::testing::Test {
protected:
    static app::Options options() {
        app::Options o;
        o.scene = "Game";
        o.headless = true;
        o.fixedDt = 0.016f;
        o.assets = TAVREL_ASSET_DIR;
        // A file of this process: the tests run side by side, and one copy of the game at a time plays on a save.
        o.prefs = std::filesystem::temp_directory_path() / ("tavrel-lifecycle-test-" + std::to_string(::getpid()) + ".sqlite");
        return o;
    }
    void SetUp() override { engine::log::clear(); }
    void TearDown() override {
        std::filesystem::remove(options().prefs);
        std::filesystem::remove(options().prefs.string() + ".lock");
    }

    static void send(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(session.frame());
    }

    app::Session session{options()};
};

TEST_F(Lifecycle, TheBackgroundStopsTheClockAndSoundUntilTheGameComesBack) {
    ASSERT_TRUE(session.started());
    frames(5);
    const float before = session.engine().clock().seconds;
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERBACKGROUND);
    frames(10);
    EXPECT_EQ(session.engine().clock().seconds, before);
    EXPECT_TRUE(engine::AudioSystem::instance().paused());
    EXPECT_TRUE(engine::log::contains("platform: paused (in the background)"));
    send(SDL_APP_WILLENTERFOREGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    frames(3);
    EXPECT_GT(session.engine().clock().seconds, before);
    EXPECT_FALSE(engine::AudioSystem::instance().paused());
}

TEST_F(Lifecycle, LowMemoryAndALostRendererMakeTheTexturesAgain) {
    for (const Uint32 event : {Uint32(SDL_APP_LOWMEMORY), Uint32(SDL_RENDER_DEVICE_RESET), Uint32(SDL_RENDER_TARGETS_RESET)}) {
        SCOPED_TRACE(event);
        frames(3);
        const int before = session.renderer().pictures().texturesMade();
        const int labels = session.renderer().texts().rendered();
        frames(1);
        const int settled = session.renderer().pictures().texturesMade();  // an animation may make one or two
        ASSERT_EQ(session.renderer().texts().rendered(), labels);
        send(event);
        frames(1);
        // Every picture and label on the screen is made again: more than a dozen pictures on the board screen.
        EXPECT_GT(session.renderer().pictures().texturesMade() - settled, 12 + (settled - before));
        EXPECT_GT(session.renderer().texts().rendered(), labels);
    }
    EXPECT_TRUE(engine::log::contains("platform: memory is low"));
}

TEST_F(Lifecycle, TheSystemEndingTheAppEndsTheRun) {
    frames(2);
    send(SDL_APP_TERMINATING);
    EXPECT_FALSE(session.frame());
    EXPECT_EQ(session.finish(), 0);
}

}  // namespace
