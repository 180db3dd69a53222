// The main loop.
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "app/Dump.h"
#include "app/EventPump.h"
#include "app/Registration.h"
#include "app/Replay.h"
#include "app/Services.h"
#include "audio/musicScript.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneLoader.h"
#include "util/Settings.h"

#ifndef TAVREL_DEFAULT_ASSETS
#define TAVREL_DEFAULT_ASSETS "assets"
#endif

namespace app {
namespace {
constexpr float kLongestFrame = 0.1f;  // a stall is not played back as one long step

// A run that starts in another scene (--scene Game) still needs the audio host the boot scene would have made.
void addAudioHost(engine::Engine& engine) {
    engine::GameObject* music = engine.create("music");
    music->setPersistent(true);
    music->add<musicScript>()->mainMenuScene.clear();
}

// The sound device for the run: opened at start (silent when there is none), closed after the engine.
struct AudioSession {
    AudioSession() { engine::AudioSystem::instance().open(); }
    ~AudioSession() { engine::AudioSystem::instance().close(); }
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
};

void prepareSdl(const Options& o) {
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // One event per gesture: touches do not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}
}  // namespace

int run(const Options& o) {
    prepareSdl(o);
    engine::platform::setHeadless(o.headless);
    engine::assets::setRoot(o.assets.empty() ? std::filesystem::path(TAVREL_DEFAULT_ASSETS) : o.assets);
    engine::PrefStore::instance().open(o.prefs);  // empty: the platform's preference folder
    AudioSession audio;
    registerAllTypes();

    if (!o.settings.empty()) settings::overlayFile(o.settings);
    engine::Engine engine;
    ServicesSession services;  // after the engine, so it goes first
    engine.setSceneSource(engine::assetSceneSource());
    engine::Window window({o.width, o.height, "Tavrel", o.headless});
    window.setIcon("art/app_icon");
    engine::Renderer renderer(window, engine);
    if (o.scene != kBootScene) addAudioHost(engine);
    if (!engine.loadSceneNow(o.scene, false)) {
        engine::log::warn("start scene \"" + o.scene + "\" is missing");
        return 1;
    }
    std::optional<Replay> replay;
    if (!o.input.empty()) replay = Replay::load(o.input);

    EventPump events(window, engine);
    int code = 0;
    auto last = std::chrono::steady_clock::now();
    float clock = 0;
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        if (!events.pump() || engine.quitRequested()) break;
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
        last = now;
        const float dt = o.fixedDt.value_or(measured);
        const auto shots = replay ? replay->feed(engine.input(), clock) : std::vector<std::filesystem::path>{};
        clock += dt;
        if (engine::platform::paused()) {
            SDL_Delay(50);
            continue;
        }
        engine.beginFrame(dt);
        renderer.render();
        for (const auto& shot : shots)
            if (!window.screenshot(shot)) code = 1;
        window.present();
        engine.endFrame();
        if (!o.fixedDt && !o.headless && engine.time().targetFrameRate > 0) {
            const float budget = 1.f / engine.time().targetFrameRate;
            const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
        }
    }
    if (!o.screenshot.empty()) {
        renderer.render();
        if (!window.screenshot(o.screenshot)) code = 1;
    }
    if (!o.dump.empty() && !writeDump(engine, o.dump)) code = 1;
    return code;
}

}  // namespace app
