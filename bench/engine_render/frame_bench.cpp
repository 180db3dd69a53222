// A frame (update and render) with 500 block sprites and 50 text labels, and start-up to the first frame.
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Registration.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/ui/LayoutBox.h"
#include "engine/ui/Registration.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kSprites = 500, kLabels = 50;
const WindowOptions kWindow{540, 960, "bench", true};

// A camera, a board of block sprites and a canvas of labels, like a busy level screen.
void buildScene(Engine& engine) {
    engine.create("Main Camera")->add<Camera>();
    SceneObject* board = engine.create("board");
    board->setLocalPosition({-500, -800, 0});
    for (int i = 0; i < kSprites; ++i) {
        SceneObject* block = engine.create("block", board);
        // The column comes from i % 20 and the row from the integer division i / 20, so 500
        // sprites fill 20 columns by 25 rows: i = 499 lands in column 19, row 24, at (950, 1440)
        // from the board's origin.
        block->setLocalPosition({static_cast<float>(i % 20 * 50), static_cast<float>(i / 20 * 60), 0});
        block->setLocalScale({0.4f, 0.4f, 1});
        block->add<Sprite>()->picture = "tavrel/sprite/blocks" + std::to_string(1 + i % 5);
    }
    SceneObject* canvas = engine.create("Canvas");
    canvas->add<Canvas>();
    for (int i = 0; i < kLabels; ++i) {
        SceneObject* o = engine.create("label", canvas);
        o->add<LayoutBox>()->sizeOffset = {300, 60};
        // Three columns at x = -340, 0 and 340, with rows 100 apart from y = -800; label 49 falls
        // in row 16 at y = 800, and that last row holds only two labels.
        o->setLocalPosition({static_cast<float>(i % 3 * 340 - 340), static_cast<float>(i / 3 * 100 - 800), 0});
        o->add<Text>()->text = "Level " + std::to_string(i + 1);
    }
}

void frame(Engine& engine, Renderer& renderer, Window& window) {
    engine.beginFrame(1 / 60.f);
    renderer.render();
    window.present();
    engine.endFrame();
}

// Engine, window, renderer and scene are built before the timed loop, so only steady frames are
// measured. The renderer holds on to neither longer than they live: declared last, it is destroyed
// first.
void BM_Frame(benchmark::State& state) {
    Engine engine;
    Window window(kWindow);
    Renderer renderer(window, engine);
    buildScene(engine);
    for (int i = 0; i < 5; ++i) frame(engine, renderer, window);  // textures made, sizes settled
    for (auto _ : state) frame(engine, renderer, window);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

// Construction, scene building, the first frame and the destructors at the end of each pass all
// fall inside the timed loop; the set-up in main runs once and stays out of the figure.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine;
        Window window(kWindow);
        Renderer renderer(window, engine);
        buildScene(engine);
        frame(engine, renderer, window);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    // Both drivers are set before a benchmark creates a window, and the final 1 overrides values
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log::setQuiet(true);
    assets::setRoot(TAVREL_BENCH_ASSETS);
    registerRenderComponents(Registry::instance());
    registerUiComponents(Registry::instance());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
