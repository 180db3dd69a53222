// Board build for a 6x6 and a 20x20 record, and the frame cost while a block is dragged on a full board.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Registration.h"
#include "core/GameData.h"
#include "core/tavrel.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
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

// The game scene in an offscreen window, playing a record given in code.
struct Stage {
    explicit Stage(const json& record) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
    void frame() {
        eng.beginFrame(1.f / 60);
        renderer.render();
        eng.endFrame();
    }
    tavrel& board() { return *eng.find("tavrel")->get<tavrel>(); }

    engine::Engine eng;
    engine::Window window{engine::WindowOptions{540, 960, "bench", true}};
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
    engine::GameObject* block = stage.eng.find("gridContainer")->child(1);
    const auto& g = GameData::getInstance();
    const engine::Vec3 grab = block->worldPosition() + engine::Vec3{g.tileWidth / 2, g.tileWidth / 2, 0};
    auto* camera = engine::Camera::main();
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
}  // namespace

BENCHMARK_MAIN();
