// Resident memory over a long session: the main menu and the game screen switched 100 times, 60 catalogue levels
// built and drawn on the board (every difficulty), every frame drawn, each screen playing its tune as in the game.
// Counters: the peak resident size, the resident size at the end, and its growth from the end of the first tenth of
// the session to its end (none when nothing leaks). Compare the peak with the bare SDL2 program's (start_bench's
// bare_peak_MiB). Headless by default; TAVREL_BENCH_ON_DISPLAY=1 draws in a window on the display. Sound goes to
// SDL's dummy device unless SDL_AUDIODRIVER names another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProcessMemory.h"
#include "app/Registration.h"
#include "app/Session.h"
#include "core/GameData.h"
#include "core/tavrel.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sound/AudioSystem.h"

namespace {
bool onDisplay() { return std::getenv("TAVREL_BENCH_ON_DISPLAY") != nullptr; }

void BM_SessionMemory(benchmark::State& state) {
    if (!onDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound device on a display without a sound server (xvfb-run) too
    engine::log::setQuiet(true);
    engine::assets::setRoot(TAVREL_ASSET_DIR);
    engine::PrefStore::instance().open(std::filesystem::temp_directory_path() / "tavrel-memory-bench-prefs.sqlite");
    engine::AudioSystem::instance().open();
    app::registerAllTypes();
    double early = 0, late = 0;
    for (auto _ : state) {
        engine::Engine eng;
        eng.setSceneSource(engine::assetSceneSource());
        engine::Window window{engine::WindowOptions{540, 960, "bench", !onDisplay()}};
        engine::Renderer renderer{window, eng};
        app::addAudioHost(eng);  // the boot scene's host, which plays the tunes
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                eng.beginFrame(1.f / 60);
                if (renderer.render()) window.present();
                eng.endFrame();
            }
        };
        auto& g = GameData::getInstance();
        int level = 0;
        for (int visit = 0; visit < 100; ++visit) {
            const bool game = visit % 2 == 1;
            eng.loadSceneNow(game ? "Game" : "tavrel/GameLevel/MainMenu", false);
            frames(10);
            // 50 visits of the game screen build 60 levels: the 6th, 11th, ... visit builds two.
            for (int n = 0; game && n < (visit % 10 == 1 ? 2 : 1) && level < 60; ++n, ++level) {
                g.difficulty = level / 12;
                g.cLevel = level % 60;
                eng.find("tavrel")->get<tavrel>()->clear(true);
                frames(10);
            }
            if (visit == 9) early = residentMiB();
        }
        late = residentMiB();
    }
    engine::AudioSystem::instance().close();
    state.counters["peak_MiB"] = peakMiB();
    state.counters["growth_MiB"] = late - early;
    state.counters["end_MiB"] = late;
}
BENCHMARK(BM_SessionMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
