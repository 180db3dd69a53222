// The CPU of one frame of the game's screens as the main loop runs them headless: stepped, drawn when it changed and
// then presented, on the main menu (its backdrop drifting and its logo pulsing), the level list standing still and
// the game screen while a block is dragged back and forth. Counters: the share of frames drawn, and the textures
// made and files opened over the measured frames (none on a screen that stands still).
//   screen_bench [--benchmark_filter=menu]        (TAVREL_BENCH_WINDOW=1280x720 for another window size)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "core/GameData.h"
#include "core/GameRun.h"
#include "engine/assets/Assets.h"
#include "engine/files/OpenCount.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sound/AudioSystem.h"

namespace {
namespace fs = std::filesystem;

engine::WindowOptions windowOptions() {
    int w = 540, h = 960;
    if (const char* size = std::getenv("TAVREL_BENCH_WINDOW")) std::sscanf(size, "%dx%d", &w, &h);
    return {w, h, "bench", true};
}

// The game from its boot scene in a headless window, with a preference folder and raster cache of its own.
struct Stage {
    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::log::setQuiet(true);
        engine::assets::setRoot(TAVREL_ASSET_DIR);
        const fs::path dir = fs::temp_directory_path() / "tavrel-screen-bench";
        fs::create_directories(dir);
        fs::remove(dir / "prefs.sqlite");
        engine::PrefStore::instance().open(dir / "prefs.sqlite");
        engine::RasterCache::setFolder(dir / "raster-cache");
        app::registerAllTypes();
        engine::AudioSystem::instance().open();
        eng.setSceneSource(engine::assetSceneSource());
        eng.loadSceneNow("Boot", false);
        frames(180);  // the boot scene hands over, the menu fades in, the backdrop settles
    }
    ~Stage() { engine::AudioSystem::instance().close(); }

    // One frame of the main loop; true when it drew.
    bool frame() {
        eng.beginFrame(1.f / 60);
        const bool drew = renderer.render();
        if (drew) window.present();
        eng.endFrame();
        return drew;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Switches to a scene and lets it settle.
    void open(const std::string& scene) {
        eng.switchScene(scene);
        frames(180);
    }

    GameRun run;
    engine::Engine eng;
    engine::Window window{windowOptions()};
    engine::Renderer renderer{window, eng};
};

// Runs frames as the benchmark's iterations, each one made by step, and reports what they drew and made.
template <class Step>
void measureFrames(benchmark::State& state, Stage& stage, Step step) {
    long drawn = 0, frames = 0;
    const long textures = stage.renderer.texturesMade(), opened = engine::files::openedSoFar();
    for (auto _ : state) {
        step();
        drawn += stage.frame() ? 1 : 0;
        ++frames;
    }
    state.counters["drawn_share"] = double(drawn) / double(frames);
    state.counters["textures_made"] = double(stage.renderer.texturesMade() - textures);
    state.counters["files_opened"] = double(engine::files::openedSoFar() - opened);
}

void menuFrame(benchmark::State& state) {
    Stage stage;
    measureFrames(state, stage, [] {});
}
BENCHMARK(menuFrame)->Unit(benchmark::kMicrosecond);

void levelListFrame(benchmark::State& state) {
    Stage stage;
    stage.open("LevelMenu");
    measureFrames(state, stage, [] {});
}
BENCHMARK(levelListFrame)->Unit(benchmark::kMicrosecond);

// Easy level 1's upright block, pressed and dragged up and down inside its column.
void dragFrame(benchmark::State& state) {
    Stage stage;
    GameData::getInstance().difficulty = 0;
    GameData::getInstance().cLevel = 0;
    stage.open("Game");
    engine::SceneObject* block = stage.eng.find("3");
    if (!block) {
        state.SkipWithError("easy level 1 has no block 3");
        return;
    }
    const float tile = GameData::getInstance().tileWidth;
    const engine::Vec3 grab = block->worldPosition() + engine::Vec3{tile / 2, tile, 0};
    const engine::Camera* camera = engine::Camera::primary();
    stage.eng.input().pointerDown(0, camera->worldToScreen(grab));
    stage.frame();
    int i = 0;
    measureFrames(state, stage, [&] {
        const float dy = float(i++ % 40 - 20) * tile / 40;
        stage.eng.input().pointerMove(0, camera->worldToScreen(grab + engine::Vec3{0, dy, 0}));
    });
}
BENCHMARK(dragFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
