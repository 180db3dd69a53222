// Helpers of the ads and social tests: recorded ad events, settings that answer at once, a headless screen.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "EventLog.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlOwners.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBox.h"
#include "sdk/StandInAds.h"

namespace kit {

// "failedToLoad:3:No fill." and the like.
inline std::string errorEvent(const std::string& name, const sdk::AdError& e) {
    return name + ":" + std::to_string(e.code) + ":" + e.message;
}

// Records every event of a full-screen ad (and the reward of a rewarded one).
inline sdk::RewardedAdEvents recordingEvents(EventLog& log) {
    sdk::RewardedAdEvents e;
    e.loaded = log.recorder("loaded");
    e.failedToLoad = [&log](const sdk::AdError& error) { log.add(errorEvent("failedToLoad", error)); };
    e.opening = log.recorder("opening");
    e.failedToShow = [&log](const sdk::AdError& error) { log.add(errorEvent("failedToShow", error)); };
    e.closed = log.recorder("closed");
    e.leavingApplication = log.recorder("leavingApplication");
    e.userEarnedReward = [&log](const sdk::Reward& r) { log.add("reward:" + r.type + ":" + std::to_string(int(r.amount))); };
    return e;
}

inline sdk::BannerEvents recordingBannerEvents(EventLog& log) {
    return {log.recorder("loaded"), [&log](const sdk::AdError& error) { log.add(errorEvent("failedToLoad", error)); },
            log.recorder("opening"), log.recorder("closed")};
}

// Settings under which everything answers as soon as the thread gets to it.
inline sdk::AdsSettings quickAds() {
    sdk::AdsSettings s;
    s.initDelay = s.loadDelay = s.eventDelay = 0;
    s.rewardSeconds = 2;
    return s;
}

// The colour of a pixel of a PNG file, as 0-255 channels.
struct Rgb {
    int r = 0, g = 0, b = 0;
};
inline Rgb pixelAt(const std::filesystem::path& png, int x, int y) {
    const engine::Surface loaded(IMG_Load(png.string().c_str()));
    if (!loaded) return {-1, -1, -1};
    const engine::Surface argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    const Uint32 p = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// A headless 540 x 960 window over a game screen: the camera and its 1080 x 1920 canvas on one object, as the
// game's scenes have them, and a large game button in the middle that counts its clicks.
class HeadlessScreen : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;  // a fixed frame time, as replays use

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::assets::setRoot(TAVREL_ASSET_DIR);
        eng = std::make_unique<engine::Engine>();
        window = std::make_unique<engine::Window>(engine::WindowOptions{540, 960, "sdk test", true});
        renderer = std::make_unique<engine::Renderer>(*window, *eng);
        gameCanvas = eng->create("Canvas");
        gameCanvas->add<engine::Canvas>();
        gameCanvas->add<engine::Camera>();
        engine::SceneObject* button = eng->create("gameButton", gameCanvas);
        button->add<engine::LayoutBox>()->sizeOffset = {800, 800};
        button->add<engine::Image>();
        button->add<engine::Button>()->onClick.addListener([this] { ++gameClicks; });
        frames(1);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        eng.reset();
    }

    // Runs and draws frames of kDt.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->beginFrame(kDt);
            renderer->render();
            window->present();
            eng->endFrame();
        }
    }
    void seconds(float s) { frames(int(std::ceil(s / kDt))); }
    // A press and a release at a window pixel, each in a frame of its own.
    void clickAt(engine::Vec2 px) {
        eng->input().pointerDown(0, px);
        frames(1);
        eng->input().pointerUp(0, px);
        frames(1);
    }
    // The window pixel at the middle of a UI object's rectangle.
    engine::Vec2 pixelOf(const engine::SceneObject& o) const {
        const engine::Rect r = o.get<engine::LayoutBox>()->worldRect();
        return engine::Camera::primary()->worldToScreen({r.center().x, r.center().y, 0});
    }
    // Presses the active object of that name; fails the test when there is none.
    void press(const std::string& name) {
        engine::SceneObject* o = eng->find(name);
        ASSERT_NE(o, nullptr) << name << " is not on the screen";
        clickAt(pixelOf(*o));
    }
    const engine::Vec2 middle{270, 480};

    QuietLog quiet;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SceneObject* gameCanvas = nullptr;
    int gameClicks = 0;
};

}  // namespace kit
