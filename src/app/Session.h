// One session of the program: everything the frame loop holds between frames, so the loop can be a plain loop on the
// desktop and a callback the browser calls once per frame.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/EventPump.h"
#include "app/FramePacer.h"
#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Services.h"
#include "core/GameRun.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

namespace app {

// The persistent audio host the boot scene makes, added to a run that starts in another scene (--scene Game) and
// to a benchmark that loads scenes itself; it stays in the scene it starts in.
void addAudioHost(engine::Engine& engine);

// The sound device for a run: opened at start (silent when there is none), closed after the engine.
struct AudioSession {
    AudioSession();
    ~AudioSession();
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
};

// A session: SDL hints, the asset source, the preference store, the component types and the settings are set up first,
// then the game's run (its state and saved progress), the window (which sets the video hints, so every hint is set before the sound
// device's thread starts), the sound device, the engine, the ads and social stand-ins, the renderer and the event pump; the start scene is
// loaded. Lives on the main thread; one at a time.
class Session {
public:
    explicit Session(const Options& options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False when another copy of the game plays on the save, the start scene could not be loaded or the replay asked
    // for cannot be read (the log says why); frame() then does nothing.
    bool started() const { return started_; }
    // Handles the pending events and plays one frame. While the app is in the background or minimised the engine's
    // clock stands still (no routines, tweens or physics) and nothing is drawn. False when the run is over: quit,
    // the app terminating, or the frame count reached.
    bool frame();
    // Writes the screenshot and the dump asked for at exit; the process exit code.
    int finish();

    engine::Engine& engine() { return engine_; }
    engine::Renderer& renderer() { return renderer_; }

private:
    // The date taken as today and the board to start on, from the command line.
    void startOnTheCommandLine(const Options& o);
    // What must be ready before the first member that needs it: SDL hints, asset source, preferences, types.
    struct Prepared {
        explicit Prepared(const Options& o);
        bool saveFree = true;  // false: another copy of the game plays on the save
    };

    // Draws the frame when it changed (or a replay's screenshot asks for it) and presents it, with the replay's
    // screenshots of it; `written` goes false when one could not be written. True when it drew.
    bool draw(const std::vector<std::filesystem::path>& shots, bool& written);

    const Options options_;
    Prepared prepared_;
    GameRun run_;  // the game's run, over the preference store Prepared opened
    engine::Window window_;
    AudioSession audio_;
    engine::Engine engine_;
    ServicesSession services_;  // after the engine, so it goes first
    engine::Renderer renderer_;
    EventPump events_;
    std::optional<Replay> replay_;
    FramePacer pacer_;
    FrameTimes frameTimes_;  // TAVREL_FRAME_TIMES: when each frame left the window up to date
    float clock_ = 0;        // replay time: seconds of frame time played so far
    long frame_ = 0;
    bool started_ = true;
    int code_ = 0;
};

}  // namespace app
