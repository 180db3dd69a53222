// Board build for a 6x6 and a 20x20 record, the frame cost while a block is dragged on a full board, and the
// cost of a full board nobody touches: one frame, and the main loop as it runs on a display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app/FramePacer.h"
#include "app/Registration.h"
#include "core/GameData.h"
#include "core/tavrel.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"

namespace {
using nlohmann::json;

// A full board of side n: rows of horizontal 2x1 blocks, the start block first, one free cell per row.
json fullRecord(int n) {
    json blocks = json::array();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x + 2 <= n - 1; x += 2) blocks.push_back({{"x", x}, {"y", y}, {"w", 2}, {"h", 1}});
    return {{"b", blocks}, {"e", {{"x", n}, {"y", 0}}}, {"w", n}, {"h", n}};
}

// Set TAVREL_BENCH_ON_DISPLAY=1 (under a display, such as xvfb-run) to draw in a window on the display through
// its accelerated renderer, waiting for input as the game does there; by default the window is offscreen and
// drawn by the software renderer.
bool onDisplay() { return std::getenv("TAVREL_BENCH_ON_DISPLAY") != nullptr; }

// The game scene in a window, playing a record given in code.
struct Stage {
    explicit Stage(const json& record) {
        if (!onDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::log::setQuiet(true);
        engine::assets::setRoot(TAVREL_ASSET_DIR);
        engine::PrefStore::instance().open(std::filesystem::temp_directory_path() / "tavrel-bench-prefs.sqlite");
        app::registerAllTypes();
        eng.setSceneSource(engine::assetSceneSource());
        auto& g = GameData::getInstance();
        g.isTesting = true;
        g.testData = record;
        eng.loadSceneNow("Game", false);
        frame();
        frame();
    }
    // Steps and draws a frame; true when it drew.
    bool frame(float dt = 1.f / 60) {
        eng.beginFrame(dt);
        const bool drew = renderer.render();
        eng.endFrame();
        return drew;
    }
    tavrel& board() { return *eng.find("tavrel")->get<tavrel>(); }

    engine::Engine eng;
    engine::Window window{engine::WindowOptions{540, 960, "bench", !onDisplay()}};
    engine::Renderer renderer{window, eng};
};

void buildBoard(benchmark::State& state) {
    Stage stage(fullRecord(int(state.range(0))));
    for (auto _ : state) {
        stage.board().clear(true);
        stage.eng.tick(1.f / 60);  // the build happens at the end of this frame
    }
    state.counters["blocks"] = double(stage.eng.find("gridContainer")->childCount() - 1);
}
BENCHMARK(buildBoard)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

void dragFrame(benchmark::State& state) {
    Stage stage(fullRecord(6));
    engine::SceneObject* block = stage.eng.find("gridContainer")->child(1);
    const auto& g = GameData::getInstance();
    const engine::Vec3 grab = block->worldPosition() + engine::Vec3{g.tileWidth / 2, g.tileWidth / 2, 0};
    auto* camera = engine::Camera::primary();
    stage.eng.input().pointerDown(0, camera->worldToScreen(grab));
    stage.frame();
    int i = 0;
    for (auto _ : state) {
        const float dx = (i++ % 20) * g.tileWidth / 20;  // back and forth inside the free cell
        stage.eng.input().pointerMove(0, camera->worldToScreen(grab + engine::Vec3{dx, 0, 0}));
        stage.frame();
        stage.window.present();
    }
}
BENCHMARK(dragFrame)->Unit(benchmark::kMicrosecond);

// One frame of a full board after it has settled: stepped, and presented when it drew (it does not).
void idleFrame(benchmark::State& state) {
    Stage stage(fullRecord(6));
    long presents = 0;
    for (auto _ : state)
        if (stage.frame()) {
            stage.window.present();
            ++presents;
        }
    state.counters["presents"] = double(presents);
}
BENCHMARK(idleFrame)->Unit(benchmark::kMicrosecond);

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The main loop as it runs on a display (frame pacing and waits for input) over a full board nobody touches,
// for half a second of wall time an iteration. cpu_ms_per_frame is the process's CPU time spent per 1/60 s of wall
// time (with the display driver's threads), loop_cpu_ms_per_frame the main loop's own.
// The offscreen driver cannot wait for input (SDL polls it every millisecond): run it on a display.
void idleBoard(benchmark::State& state) {
    Stage stage(fullRecord(6));
    app::FramePacer pacer(true, true);
    double cpu = 0, loopCpu = 0, wall = 0;
    long frames = 0;
    // Frames for a wall-clock time: events drained, stepped, presented when drawn, then the pacer's wait.
    auto loop = [&](std::chrono::milliseconds period) {
        const auto end = std::chrono::steady_clock::now() + period;
        while (std::chrono::steady_clock::now() < end) {
            for (SDL_Event e; SDL_PollEvent(&e);) {}
            const bool drew = stage.frame(pacer.measure());
            if (drew) stage.window.present();
            pacer.wait(stage.eng, drew);
            ++frames;
        }
    };
    loop(std::chrono::milliseconds(1500));  // the board settles: the first long step, the first waits
    frames = 0;
    const long presentsBefore = stage.window.presented();
    for (auto _ : state) {
        const double cpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), loopStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto start = std::chrono::steady_clock::now();
        loop(std::chrono::milliseconds(500));
        cpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        loopCpu += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - loopStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cpu_ms_per_frame"] = cpu / wall * (1000.0 / 60);
    state.counters["loop_cpu_ms_per_frame"] = loopCpu / wall * (1000.0 / 60);
    state.counters["frames"] = double(frames);
    state.counters["presents"] = double(stage.window.presented() - presentsBefore);
}
BENCHMARK(idleBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
}  // namespace

BENCHMARK_MAIN();
