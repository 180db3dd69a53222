// The main loop.
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <map>

#include "app/Dump.h"
#include "app/Registration.h"
#include "app/Replay.h"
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

#ifndef TAVREL_DEFAULT_ASSETS
#define TAVREL_DEFAULT_ASSETS "assets"
#endif

namespace app {
namespace {
constexpr float kLongestFrame = 0.1f;  // a stall is not played back as one long step

// A run that starts in another scene (--scene Game) still needs the audio host the boot scene would have made.
void addAudioHost(engine::Engine& engine) {
    engine::GameObject* music = engine.create("music");
    music->setSurviveSceneSwitch(true);
    music->add<musicScript>()->mainMenuScene.clear();
}

// The sound device for the run: opened at start (silent when there is none), closed after the engine.
struct AudioSession {
    AudioSession() { engine::AudioSystem::instance().open(); }
    ~AudioSession() { engine::AudioSystem::instance().close(); }
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
};

// Turns SDL's events into engine input; touch fingers get small ids, the mouse is pointer 0.
class EventPump {
public:
    EventPump(engine::Window& window, engine::Engine& engine) : window_(window), engine_(engine) {}

    // False when the player closed the game.
    bool pump() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) return false;
            engine::platform::handleAppEvent(ev);
            handle(ev);
        }
        return true;
    }

private:
    engine::Vec2 windowToPixels(float x, float y) const {
        int w = 0, h = 0;
        if (window_.sdlWindow()) SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
        const engine::Vec2 px = window_.pixelSize();
        return {w > 0 ? x * px.x / w : x, h > 0 ? y * px.y / h : y};
    }
    int fingerId(SDL_FingerID id) {
        auto it = fingers_.find(id);
        if (it != fingers_.end()) return it->second;
        return fingers_[id] = nextFinger_++;
    }
    void handle(const SDL_Event& ev) {
        auto& in = engine_.input();
        const engine::Vec2 size = window_.pixelSize();
        switch (ev.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) in.pointerDown(0, windowToPixels(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) in.pointerUp(0, windowToPixels(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(0, windowToPixels(ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN: in.pointerDown(fingerId(ev.tfinger.fingerId), {ev.tfinger.x * size.x, ev.tfinger.y * size.y}); break;
            case SDL_FINGERMOTION: in.pointerMove(fingerId(ev.tfinger.fingerId), {ev.tfinger.x * size.x, ev.tfinger.y * size.y}); break;
            case SDL_FINGERUP:
                in.pointerUp(fingerId(ev.tfinger.fingerId), {ev.tfinger.x * size.x, ev.tfinger.y * size.y});
                fingers_.erase(ev.tfinger.fingerId);
                break;
            case SDL_TEXTINPUT: in.text(ev.text.text); break;
            case SDL_KEYDOWN: key(ev.key.keysym); break;
            default: break;
        }
    }
    void key(const SDL_Keysym& k) {
        auto& in = engine_.input();
        const bool ctrl = (k.mod & KMOD_CTRL) != 0;
        if (k.sym == SDLK_ESCAPE || k.sym == SDLK_AC_BACK) in.key(engine::Key::Back);
        if (k.sym == SDLK_F11) window_.toggleFullscreen();
        if (k.sym == SDLK_BACKSPACE) in.key(engine::Key::Backspace);
        if (k.sym == SDLK_RETURN) in.key(engine::Key::Enter);
        if (ctrl && k.sym == SDLK_c) in.key(engine::Key::Copy);
        if (ctrl && k.sym == SDLK_v) in.key(engine::Key::Paste);
    }

    engine::Window& window_;
    engine::Engine& engine_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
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

    engine::Engine engine;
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
    auto last = std::chrono::steady_clock::now();
    float clock = 0;
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        if (!events.pump() || engine.quitRequested()) break;
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::min(kLongestFrame, std::chrono::duration<float>(now - last).count());
        last = now;
        const float dt = o.fixedDt.value_or(measured);
        if (replay) replay->feed(engine.input(), clock);
        clock += dt;
        if (engine::platform::paused()) {
            SDL_Delay(50);
            continue;
        }
        engine.beginFrame(dt);
        renderer.render();
        window.present();
        engine.endFrame();
        if (!o.fixedDt && !o.headless && engine.time().targetFrameRate > 0) {
            const float budget = 1.f / engine.time().targetFrameRate;
            const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
        }
    }
    int code = 0;
    if (!o.screenshot.empty()) {
        renderer.render();
        if (!window.screenshot(o.screenshot)) code = 1;
    }
    if (!o.dump.empty() && !writeDump(engine, o.dump)) code = 1;
    return code;
}

}  // namespace app
