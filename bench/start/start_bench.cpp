// Whole processes from start to exit: the game to the first drawn frame of the main menu (--frames 2: the boot
// scene's frame, then the main menu's), beside the bare SDL2 program, in turns. Each iteration runs both; the
// time is the game's, with the bare program's time, their ratio and both peak resident sizes as counters.
// Headless by default; with TAVREL_BENCH_ON_DISPLAY=1 (under a display, such as xvfb-run) both open real windows.
// Run: build/start_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

bool onDisplay() { return std::getenv("TAVREL_BENCH_ON_DISPLAY") != nullptr; }

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// Runs a program to its end, its output thrown away: wall time and peak resident size.
Run run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        r.peakMiB = double(usage.ru_maxrss) / 1024;
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return r;
}

std::vector<std::string> bare() {
    return onDisplay() ? std::vector<std::string>{TAVREL_BARE} : std::vector<std::string>{TAVREL_BARE, "--headless"};
}

std::vector<std::string> game(const fs::path& prefs) {
    std::vector<std::string> args{TAVREL_GAME, "--frames", "2", "--prefs", prefs.string()};
    if (!onDisplay()) args.push_back("--headless");
    return args;
}

// A preference folder of the benchmark's own; `cold` empties its raster cache before every run.
void startUp(benchmark::State& state, bool cold) {
    const fs::path folder = fs::temp_directory_path() / ("tavrel-start-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    run(game(folder / "prefs.sqlite"));  // warm-up: the disk cache of the files, the raster cache
    double bareSeconds = 0, ratio = 0, gamePeak = 0, barePeak = 0;
    for (auto _ : state) {
        if (cold) fs::remove_all(folder / "raster-cache");
        const Run b = run(bare());
        const Run g = run(game(folder / "prefs.sqlite"));
        if (!b.ok || !g.ok) {
            state.SkipWithError("a process failed");
            break;
        }
        state.SetIterationTime(g.seconds);
        bareSeconds += b.seconds;
        ratio += g.seconds / b.seconds;
        gamePeak = std::max(gamePeak, g.peakMiB);
        barePeak = std::max(barePeak, b.peakMiB);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareSeconds / n * 1000;
    state.counters["game_over_bare"] = ratio / n;
    state.counters["game_peak_MiB"] = gamePeak;
    state.counters["bare_peak_MiB"] = barePeak;
    fs::remove_all(folder);
}

// The raster cache filled by an earlier run (every start after the first).
void BM_StartToMainMenu(benchmark::State& state) { startUp(state, false); }
// The first start: every picture rasterized.
void BM_FirstStartToMainMenu(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

BENCHMARK_MAIN();
