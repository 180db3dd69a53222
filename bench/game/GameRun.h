// What the benchmarks that run the whole game share: a folder of the process for its save and raster cache, and the
// options of a run on a fresh save, in a window on the display (TAVREL_BENCH_ON_DISPLAY=1, such as under xvfb-run) or
// headless. Sound goes to SDL's dummy device unless SDL_AUDIODRIVER names another, so that the tunes play on a display
// without a sound server too.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/Replay.h"

inline bool onDisplay() { return std::getenv("TAVREL_BENCH_ON_DISPLAY") != nullptr; }

// A folder in the temporary folder named after the benchmark and the process.
inline std::filesystem::path benchFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("tavrel-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// A run from the boot scene replaying `replay` (none: no replay) on a fresh save in `folder`; the raster cache of the
// folder's earlier runs stays, as every start after the first finds it.
inline app::Options freshRun(const std::filesystem::path& folder, const std::filesystem::path& replay) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::remove(folder / "prefs.sqlite");
    app::Options o;
    o.assets = TAVREL_ASSET_DIR;
    o.prefs = folder / "prefs.sqlite";
    o.headless = !onDisplay();
    o.input = replay;
    return o;
}

// The replay times at which each step of a road after the first begins: its taps' releases and its keys.
inline std::vector<float> stepStarts(const std::filesystem::path& replay) {
    std::vector<float> starts;
    if (const auto r = app::Replay::load(replay))
        for (const app::ReplayEvent& e : r->events())
            if (e.kind == app::ReplayEvent::Up || e.kind == app::ReplayEvent::Key) starts.push_back(e.time);
    return starts;
}

// One line of the file of frame times the game writes where TAVREL_FRAME_TIMES says.
struct FrameEnd {
    long frame = 0;
    long long ns = 0;  // the steady clock's time when the frame left the window up to date
    bool presented = false;
};

// The file of frame times the game's runs that follow write in `folder` (the variable is set here).
inline std::filesystem::path frameTimesIn(const std::filesystem::path& folder) {
    const auto file = folder / "frames.csv";
    setenv(app::FrameTimes::kVariable, file.c_str(), 1);
    return file;
}

// The file's lines in order; a line that does not read ends the list.
inline std::vector<FrameEnd> readFrameTimes(const std::filesystem::path& file) {
    std::vector<FrameEnd> frames;
    std::ifstream in(file);
    std::string header;
    std::getline(in, header);
    FrameEnd f;
    char comma = 0;
    int presented = 0;
    while (in >> f.frame >> comma >> f.ns >> comma >> presented) {
        f.presented = presented == 1;
        frames.push_back(f);
    }
    return frames;
}
