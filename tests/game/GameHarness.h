// A headless run of a real scene: window, renderer, audio, a fresh preference file, and helpers that drag
// blocks with injected pointer events, frame by frame.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/GameRun.h"
#include "engine/assets/Assets.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/sound/AudioSystem.h"
#include "engine/ui/LayoutBox.h"

class GameHarness : public ::testing::Test {
public:
    // Line `level` of the committed catalogue of a difficulty: that level's record.
    static std::string catalogueLine(int difficulty, int level) {
        std::ifstream in(std::string(TAVREL_ASSET_DIR) + "/tavrel/" + std::to_string(difficulty) + ".txt");
        std::string line;
        for (int i = 0; i <= level; ++i) std::getline(in, line);
        return line;
    }

protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::log::setQuiet(true);
        engine::log::clear();
        dir = std::filesystem::temp_directory_path() /
              ("tavrel-game-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::assets::setRoot(TAVREL_ASSET_DIR);
        engine::PrefStore::instance().open(dir / "prefs.sqlite");
        app::registerAllTypes();
        freshRun();
        engine::AudioSystem::instance().open();  // after the window has set SDL's hints, which its thread reads
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        eng.reset();
        run_.reset();
        engine::AudioSystem::instance().close();
        engine::log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }

    // Drops the run-wide state, as a new launch of the game would, in a window of that size.
    void freshRun(int width = 540, int height = 960) {
        renderer.reset();
        window.reset();
        eng.reset();
        run_.reset();
        eng = std::make_unique<engine::Engine>();
        run_ = std::make_unique<GameRun>();
        eng->setSceneSource(engine::assetSceneSource());
        window = std::make_unique<engine::Window>(engine::WindowOptions{width, height, "test", true});
        renderer = std::make_unique<engine::Renderer>(*window, *eng);
    }

    // Loads a scene and runs its first frames, drawn once so the pointer knows what is where.
    void load(const std::string& scene) {
        ASSERT_NE(eng->loadSceneNow(scene, false), nullptr) << scene;
        frames(2);
        renderer->render();
    }

    // Starts the game scene on a level, as the level menu would leave it.
    void startOn(int difficulty, int level) {
        GameData::getInstance().difficulty = difficulty;
        GameData::getInstance().cLevel = level;
        load("Game");
    }

    // Runs frames; the layout does not move, so they are not drawn (the hit test keeps the last drawn view).
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng->tick(kDt);
    }

    engine::Camera* camera() const { return engine::Camera::primary(); }

    // The window pixel at the centre of a UI object, through the camera its root is drawn with.
    engine::Vec2 screenCentre(engine::SceneObject* o) const {
        const auto rect = engine::uiWorldRect(*o);
        const engine::Vec2 world = rect ? rect->center() : engine::Vec2{o->worldPosition().x, o->worldPosition().y};
        const engine::View view = engine::viewOfRoot(*o->root(), engine::firstCameraOf(*o->scene()));
        return view.toScreen(engine::Vec3{world.x, world.y, 0});
    }
    // The window rectangle of a UI object (x, y its top-left corner, y downward).
    engine::Rect screenRect(engine::SceneObject* o) const {
        const engine::Rect r = engine::uiWorldRect(*o).value_or(engine::Rect{});
        const engine::View view = engine::viewOfRoot(*o->root(), engine::firstCameraOf(*o->scene()));
        const engine::Vec2 a = view.toScreen(engine::Vec3{r.x, r.y, 0}), b = view.toScreen(engine::Vec3{r.x + r.w, r.y + r.h, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // A tap on the active object of that name: a press and a release, each in its own frame.
    void press(const std::string& name) {
        engine::SceneObject* o = eng->find(name);
        ASSERT_NE(o, nullptr) << name;
        press(o);
    }
    void press(engine::SceneObject* o) {
        renderer->render();  // the layout as the player sees it
        const engine::Vec2 at = screenCentre(o);
        eng->input().pointerDown(0, at);
        frames(1);
        eng->input().pointerUp(0, at);
        frames(1);
    }
    // The window pixel of a world point on the board, through the camera the board's root is drawn with.
    engine::Vec2 toScreen(engine::Vec3 world) const {
        engine::SceneObject* grid = eng->find("gridContainer");
        if (!grid) return camera()->worldToScreen(world);
        return engine::viewOfRoot(*grid->root(), engine::firstCameraOf(*grid->scene())).toScreen(world);
    }

    // The world point of a point on the board (the blocks' container, whose units the board's geometry is in).
    engine::Vec3 boardToWorld(engine::Vec3 onBoard) const {
        engine::SceneObject* grid = eng->find("gridContainer");
        return grid ? grid->worldPointOf(onBoard) : onBoard;
    }
    // World units per board unit.
    float boardScale() const {
        engine::SceneObject* grid = eng->find("gridContainer");
        return grid ? grid->worldScale().x : 1;
    }

    // The world centre of a block's first cell: where a finger would press it.
    engine::Vec3 grabPoint(engine::SceneObject* block) const {
        const auto& g = GameData::getInstance();
        return boardToWorld(block->localPosition() + engine::Vec3{g.tileWidth / 2, g.tileWidth / 2, 0});
    }

    // Presses a block, drags it by (dx, dy) cells over a few frames, releases it, and lets the snap finish.
    void drag(engine::SceneObject* block, float dxCells, float dyCells, int steps = 6) {
        const float t = GameData::getInstance().tileWidth * boardScale();
        const engine::Vec3 from = grabPoint(block);
        auto& in = eng->input();
        in.pointerDown(0, toScreen(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            in.pointerMove(0, toScreen(from + engine::Vec3{dxCells * t * i / steps, dyCells * t * i / steps, 0}));
            frames(1);
        }
        in.pointerUp(0, toScreen(from + engine::Vec3{dxCells * t, dyCells * t, 0}));
        frames(10);
    }

    // The blocks of the board, in record order (the board's container holds them in that order).
    std::vector<engine::SceneObject*> blocks() const {
        std::vector<engine::SceneObject*> out;
        engine::SceneObject* grid = eng->find("gridContainer");
        if (!grid) return out;
        for (const auto& c : grid->children())
            if (c->name.size() <= 2) out.push_back(c.get());
        return out;
    }

    // The anchor cell of a block.
    std::pair<int, int> cellOf(engine::SceneObject* b) const {
        const auto& g = GameData::getInstance();
        const engine::Vec3 p = b->localPosition();
        return {int(std::lround((p.x - g.startPos.x) / g.tileWidth)), int(std::lround((p.y - g.startPos.y) / g.tileWidth))};
    }

    GameRun& run() const { return *run_; }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;

private:
    std::unique_ptr<GameRun> run_;
};
