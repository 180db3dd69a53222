// The worst gap between two presents of the game in real time on a display, along road_through_the_game.replay from
// the boot scene on a fresh save: screen changes, a level load, a win, hints, a rewarded video and the level editor
// (the replay's comments give the road). The game writes when each frame left the window up to date
// (TAVREL_FRAME_TIMES, which the benchmark sets); a gap is the time from the end of one frame to the present of the
// next, so a still screen, which needs no present, is no freeze, while a frame that works long before it presents is
// one. Counters, from the road's first tap on: the worst gap and about when in the replay it ended (seconds since the
// first frame), the median gap, the gaps over 25 ms, the presents and frames; apart, the boot's worst gap (its frames
// build the three screens, which start_bench measures). A first, untimed run fills the raster cache, as every start after the first finds
// it. TAVREL_BENCH_FRAMES=FILE keeps the last run's frame times. It needs a display (a window of 540 x 960):
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/frame_gap_bench --benchmark_repetitions=3
// Apart, the work of each frame along the same road, headless with a fixed frame time and no pacing (no display
// needed): the whole road's frame time after the boot, the median and worst frame, the frames over 1/60 s.
//   build/frame_gap_bench --benchmark_filter=Work --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "app/Session.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;

constexpr double kFreezeMs = 25;
constexpr double kAfterTheRoadSeconds = 1.5;  // frames played after the replay's last event

struct Gaps {
    double worstMs = 0, worstAtSeconds = 0, medianMs = 0, bootWorstMs = 0;
    long over = 0, presents = 0, frames = 0;
};

// The replay's first and last event times: the end of the boot and of the road.
std::pair<double, double> roadSpan() {
    const auto replay = app::Replay::load(TAVREL_FRAME_GAP_REPLAY);
    if (!replay || replay->events().empty()) return {0, 0};
    return {double(replay->events().front().time), double(replay->events().back().time)};
}

// One run of the road in real time on a fresh save; false when the game could not start (no display).
bool playRoad(const fs::path& folder, double seconds) {
    app::Options o = freshRun(folder, TAVREL_FRAME_GAP_REPLAY);
    o.headless = false;
    app::Session session(o);
    if (!session.started()) return false;
    const auto start = std::chrono::steady_clock::now();
    while (session.frame() && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {}
    session.finish();
    return true;
}

// The gaps before each present; those that end before `bootSeconds` count as the boot's.
Gaps gapsOf(const std::vector<FrameEnd>& frames, double bootSeconds) {
    Gaps g;
    std::vector<double> gaps;
    for (size_t i = 1; i < frames.size(); ++i) {
        const bool booting = double(frames[i].ns - frames.front().ns) / 1e9 < bootSeconds;
        g.frames += booting ? 0 : 1;
        if (!frames[i].presented) continue;
        const double ms = double(frames[i].ns - frames[i - 1].ns) / 1e6;
        if (booting) {
            g.bootWorstMs = std::max(g.bootWorstMs, ms);
            continue;
        }
        gaps.push_back(ms);
        if (ms > g.worstMs) {
            g.worstMs = ms;
            g.worstAtSeconds = double(frames[i].ns - frames.front().ns) / 1e9;
        }
    }
    g.presents = long(gaps.size());
    g.over = long(std::count_if(gaps.begin(), gaps.end(), [](double ms) { return ms > kFreezeMs; }));
    std::sort(gaps.begin(), gaps.end());
    g.medianMs = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    return g;
}

void BM_GapsBetweenPresentsAlongTheRoad(benchmark::State& state) {
    engine::log::setQuiet(true);
    const fs::path folder = benchFolder("frame-gap-bench");
    const fs::path times = frameTimesIn(folder);
    const auto [boot, end] = roadSpan();
    const double seconds = end + kAfterTheRoadSeconds;
    if (!playRoad(folder, seconds)) {  // warm-up: the disk cache of the files, the raster cache
        state.SkipWithError("the game could not start: it needs a display (xvfb-run)");
        return;
    }
    Gaps g;
    for (auto _ : state) {
        playRoad(folder, seconds);
        g = gapsOf(readFrameTimes(times), boot);
    }
    if (const char* keep = std::getenv("TAVREL_BENCH_FRAMES")) fs::copy_file(times, keep, fs::copy_options::overwrite_existing);
    state.counters["worst_gap_ms"] = g.worstMs;
    state.counters["worst_gap_at_s"] = g.worstAtSeconds;
    state.counters["median_gap_ms"] = g.medianMs;
    state.counters["gaps_over_25ms"] = double(g.over);
    state.counters["presents"] = double(g.presents);
    state.counters["frames"] = double(g.frames);
    state.counters["boot_worst_gap_ms"] = g.bootWorstMs;
    unsetenv(app::FrameTimes::kVariable);
    fs::remove_all(folder);
}
BENCHMARK(BM_GapsBetweenPresentsAlongTheRoad)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr float kFixedDt = 1.f / 60;

// One headless run of the road at a fixed frame time, as fast as the frames go.
void playRoadHeadless(const fs::path& folder, double seconds) {
    app::Options o = freshRun(folder, TAVREL_FRAME_GAP_REPLAY);
    o.headless = true;
    o.fixedDt = kFixedDt;
    o.frames = long(seconds / kFixedDt);
    app::Session session(o);
    while (session.frame()) {}
    session.finish();
}

void BM_FrameWorkAlongTheRoad(benchmark::State& state) {
    engine::log::setQuiet(true);
    const fs::path folder = benchFolder("frame-work-bench");
    const fs::path times = frameTimesIn(folder);
    const auto [boot, end] = roadSpan();
    const long firstFrame = long(boot / kFixedDt);
    playRoadHeadless(folder, end + kAfterTheRoadSeconds);  // warm-up, as above
    std::vector<double> work;
    for (auto _ : state) {
        playRoadHeadless(folder, end + kAfterTheRoadSeconds);
        const std::vector<FrameEnd> frames = readFrameTimes(times);
        work.clear();
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i].frame > firstFrame) work.push_back(double(frames[i].ns - frames[i - 1].ns) / 1e6);
    }
    double total = 0;
    for (double ms : work) total += ms;
    std::sort(work.begin(), work.end());
    state.counters["road_frames_ms"] = total;
    state.counters["median_frame_ms"] = work.empty() ? 0 : work[work.size() / 2];
    state.counters["worst_frame_ms"] = work.empty() ? 0 : work.back();
    state.counters["frames_over_16.7ms"] = double(std::count_if(work.begin(), work.end(), [](double ms) { return ms > 1000.0 / 60; }));
    state.counters["frames"] = double(work.size());
    unsetenv(app::FrameTimes::kVariable);
    fs::remove_all(folder);
}
BENCHMARK(BM_FrameWorkAlongTheRoad)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
