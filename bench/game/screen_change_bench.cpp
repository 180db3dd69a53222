// The main thread's work in every frame of a road across screen changes: the whole game from its boot scene on a
// fresh save, playing road_to_a_level.replay (PLAY, EASY, level 1, back to the level list, back to the main menu)
// at a fixed 60 frames a second, with its sound device. Counters: the worst frame's main-thread CPU time in each
// step of the road (each starts with the frame that takes a tap or a key), the median frame, the frames over 20 ms,
// the worst frame in wall time, the resident size at the end of the road and the peak resident size of the
// process. A first, untimed run fills the raster cache, as every start after the first finds it.
// TAVREL_BENCH_FRAMES=FILE writes every frame (step, CPU ms, wall ms) as CSV. Headless by default;
// TAVREL_BENCH_ON_DISPLAY=1 opens a window on the display (such as xvfb-run). Sound goes to SDL's dummy device
// unless SDL_AUDIODRIVER names another, so that the tunes play on a display without a sound server too.
// Run: build/screen_change_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "ProcessMemory.h"
#include "app/Session.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;

constexpr float kFrameSeconds = 1.f / 60;
constexpr long kFrames = 8 * 60;  // the road's last key comes at 6.5 s
constexpr double kFreezeMs = 20;
// The road's steps, in the order of the replay's taps and keys.
constexpr std::array<const char*, 6> kSteps{"boot", "play", "difficulty", "level", "back_to_levels", "back_to_menu"};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Frame {
    size_t step = 0;
    double cpuMs = 0, wallMs = 0;
};

struct Road {
    std::vector<Frame> frames;
    double residentMiB = 0;  // at the end, back on the main menu with its tune
};

app::Options roadOptions(const fs::path& folder) {
    app::Options o = freshRun(folder, TAVREL_ROAD_REPLAY);
    o.frames = kFrames;
    o.fixedDt = kFrameSeconds;
    return o;
}

// One run of the road, timed frame by frame, on a fresh save (the raster cache of earlier runs stays).
Road playRoad(const fs::path& folder, const std::vector<float>& starts) {
    app::Session session(roadOptions(folder));
    Road road;
    std::vector<Frame>& frames = road.frames;
    for (long i = 0;; ++i) {
        Frame f;
        const float now = float(i) * kFrameSeconds;  // the replay clock at the frame's start
        f.step = size_t(std::count_if(starts.begin(), starts.end(), [now](float t) { return t <= now; }));
        const double cpu = threadCpuMs();
        const auto wall = std::chrono::steady_clock::now();
        if (!session.frame()) break;
        f.cpuMs = threadCpuMs() - cpu;
        f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
        frames.push_back(f);
    }
    road.residentMiB = residentMiB();
    session.finish();
    return road;
}

void writeFrames(const std::vector<Frame>& frames) {
    const char* file = std::getenv("TAVREL_BENCH_FRAMES");
    if (!file) return;
    std::ofstream out(file);
    out << "frame,step,cpu_ms,wall_ms\n";
    for (size_t i = 0; i < frames.size(); ++i)
        out << i << ',' << kSteps[std::min(frames[i].step, kSteps.size() - 1)] << ',' << frames[i].cpuMs << ',' << frames[i].wallMs << '\n';
}

void report(benchmark::State& state, const Road& road) {
    const std::vector<Frame>& frames = road.frames;
    std::array<double, kSteps.size()> worst{};
    std::vector<double> cpu;
    double worstWall = 0;
    for (const Frame& f : frames) {
        double& w = worst[std::min(f.step, kSteps.size() - 1)];
        w = std::max(w, f.cpuMs);
        worstWall = std::max(worstWall, f.wallMs);
        cpu.push_back(f.cpuMs);
    }
    for (size_t s = 0; s < kSteps.size(); ++s) state.counters[std::string(kSteps[s]) + "_worst_ms"] = worst[s];
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = cpu.empty() ? 0 : cpu[cpu.size() / 2];
    state.counters["over_20ms"] = double(std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms > kFreezeMs; }));
    state.counters["worst_wall_ms"] = worstWall;
    state.counters["frames"] = double(frames.size());
    state.counters["resident_MiB"] = road.residentMiB;
    state.counters["peak_MiB"] = peakMiB();
}

void BM_RoadAcrossScreenChanges(benchmark::State& state) {
    engine::log::setQuiet(true);
    const fs::path folder = benchFolder("screen-change-bench");
    const std::vector<float> starts = stepStarts(TAVREL_ROAD_REPLAY);
    if (starts.size() + 1 != kSteps.size()) {
        state.SkipWithError("the road's replay does not have the steps the counters name");
        return;
    }
    Road road = playRoad(folder, starts);  // warm-up: the disk cache of the files, the raster cache
    for (auto _ : state) road = playRoad(folder, starts);
    writeFrames(road.frames);
    report(state, road);
    fs::remove_all(folder);
}
BENCHMARK(BM_RoadAcrossScreenChanges)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
