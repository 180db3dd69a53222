// The frame loop's state and one frame of it: events, the app's life (pauses, lost textures), the engine, drawing.
#include "app/Session.h"

#include <SDL.h>

#include <cstdlib>

#include "app/AssetRoot.h"
#include "app/Dump.h"
#include "app/Registration.h"
#include "audio/musicScript.h"
#include "core/Dates.h"
#include "core/Progress.h"
#include "engine/platform/Platform.h"
#include "engine/render/RasterCache.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sound/AudioSystem.h"
#include "engine/ui/KeyFocus.h"
#include "util/Settings.h"

namespace app {
namespace {
constexpr Uint32 kPausedWaitMs = 50;  // how often a paused desktop run looks at its events

// Real time on a desktop display keeps to the frame rate and waits for input while nothing moves; the browser
// paces frames itself, and a replay's events are timed, so a run that replays one never waits.
bool realTime(const Options& o) { return !o.fixedDt && !o.headless && !engine::platform::isWeb(); }

void prepareSdl(const Options& o) {
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // One event per gesture: touches do not also arrive as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The phone's screen stays upright, as the layout expects.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
}
// A second copy of the game on one save would undo the first one's progress with its own: it ends at once, saying
// why in the log and, on a display, in a message box.
void refuseSecondCopy(const Options& o) {
    constexpr const char* kWhy = "Tavrel is already running on this save. Close the other copy first.";
    engine::log::warn("the game is not started: another copy of it plays on this save");
    if (!o.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tavrel", kWhy, nullptr);
}
}  // namespace

void addAudioHost(engine::Engine& engine) {
    engine::SceneObject* music = engine.create("music");
    music->setPersistent(true);
    music->add<musicScript>()->mainMenuScene.clear();
}

AudioSession::AudioSession() { engine::AudioSystem::instance().open(); }
AudioSession::~AudioSession() { engine::AudioSystem::instance().close(); }

Session::Prepared::Prepared(const Options& o) {
    prepareSdl(o);
    engine::platform::setHeadless(o.headless);
    mountAssets(o);
    saveFree = Progress::openSave(o.prefs);  // empty: the platform's preference folder
    // Rasterized pictures are kept beside the preferences, so a trial run with its own --prefs keeps its own; not in
    // a browser, whose preference folder is copied into the page's storage.
    if (const auto prefs = Progress::saveFile(); !prefs.empty() && !engine::platform::isWeb()) {
        engine::RasterCache::setFolder(prefs.parent_path() / "raster-cache");
        engine::RasterCache::setShippedFolder(shippedRasters());
    }
    registerAllTypes();
    if (!o.settings.empty()) settings::overlayFile(o.settings);
}

Session::Session(const Options& o)
    : options_(o),
      prepared_(o),
      window_({o.width, o.height, "Tavrel", o.headless}),
      renderer_(window_, engine_),
      events_(window_, engine_, !o.headless),
      pacer_(realTime(o), realTime(o) && o.input.empty()) {
    if (!prepared_.saveFree) {
        refuseSecondCopy(o);
        started_ = false;
        return;
    }
    if (!window_.isOpen()) {
        // Played where no display can be opened, the game would run unseen: it ends at once instead.
        engine::log::warn("the game is not started: no display could be opened (start it on a display, or with --headless)");
        started_ = false;
        return;
    }
    engine_.setSceneSource(engine::assetSceneSource());
    if (o.seed)
        engine_.setRandomSeed(*o.seed);
    else if (o.fixedDt)
        engine_.setRandomSeed(1);  // a repeatable run makes the same random choices
    // A post from another thread wakes a loop that waits for input.
    engine_.taskQueue().lock()->setWake([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
    });
    startOnTheCommandLine(o);
    if (!o.headless) window_.setIcon("art/app_icon");  // no window to show it on otherwise
    if (o.scene != kBootScene) addAudioHost(engine_);
    // The keys reach the panel that covers the screen, when one does, and nothing under it.
    engine_.createPersistent("keyFocus")->add<engine::KeyFocus>()->setScope([this] { return run_.changes.topPanel(); });
    if (!engine_.loadSceneNow(o.scene, false)) {
        engine::log::warn("start scene \"" + o.scene + "\" is missing");
        started_ = false;
        return;
    }
    if (o.input.empty()) return;
    replay_ = Replay::load(o.input, o.shots);
    started_ = replay_.has_value();  // a run asked to replay a file it cannot read ends at once (the log says why)
}

void Session::startOnTheCommandLine(const Options& o) {
    if (const auto date = dates::parse(o.date)) {
        run_.today = *date;
        engine::log::info("today is taken to be " + o.date);
    }
    if (o.open.empty()) return;
    if (const std::string why = run_.playCode(o.open); !why.empty()) {
        engine::log::warn("--open: the code \"" + o.open + "\" opens no board: " + why);
        run_.notice(why);
        return;
    }
    run_.openAtStart();
}

bool Session::frame() {
    if (!started_ || (options_.frames >= 0 && frame_ >= options_.frames)) return false;
    ++frame_;
    if (!events_.pump() || engine_.quitRequested()) return false;
    if (engine::platform::takeTexturesLost()) {
        renderer_.pictures().clear();
        renderer_.texts().clear();
        renderer_.invalidate();
    }
    if (events_.takeRedraw()) renderer_.invalidate();
    const float measured = pacer_.measure();
    if (engine::platform::paused()) {
        if (!engine::platform::isWeb()) SDL_Delay(kPausedWaitMs);
        return true;
    }
    const float dt = options_.fixedDt.value_or(measured);
    const ReplayDue due = replay_ ? replay_->feed(engine_.input(), clock_) : ReplayDue{};
    if (due.resize) window_.resize(*due.resize);
    clock_ += dt;
    engine_.beginFrame(dt);
    bool written = true;
    const bool drew = draw(due.shots, written);
    if (!written) code_ = 1;
    frameTimes_.record(frame_, drew);
    engine_.endFrame();
    pacer_.wait(engine_, drew);
    return true;
}

bool Session::draw(const std::vector<std::filesystem::path>& shots, bool& written) {
    // A frame that changed nothing is neither drawn nor presented; a screenshot asks for a drawn frame.
    const bool drew = renderer_.render(!shots.empty());
    for (const auto& shot : shots) written = window_.screenshot(shot) && written;
    if (drew) window_.present();
    return drew;
}

int Session::finish() {
    if (!started_) return 1;
    if (!options_.screenshot.empty()) {
        renderer_.render(true);
        if (!window_.screenshot(options_.screenshot)) code_ = 1;
    }
    if (!options_.dump.empty() && !writeDump(engine_, options_.dump)) code_ = 1;
    Progress::commitSave();
    return code_;
}

}  // namespace app
