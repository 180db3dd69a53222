// Scenes drawn together: each root through its own camera, the first camera's background only, UI taken out of
// its canvas neither drawn nor hit, and the grid arrangement of a container's children.
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
constexpr kit::Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0};

bool near(kit::Rgb got, kit::Rgb want) {
    return std::abs(got.r - want.r) < 16 && std::abs(got.g - want.g) < 16 && std::abs(got.b - want.b) < 16;
}

class SceneViews : public kit::UiScene {
protected:
    // A second scene with its own camera at x = cameraX and its own canvas there.
    SceneObject* secondScene(float cameraX) {
        Scene* scene = engine.addScene(std::make_unique<Scene>("Second"));
        auto root = std::make_unique<SceneObject>("Canvas2");
        root->setLocalPosition({cameraX, 0, 0});
        root->add<Canvas>();
        root->add<Camera>()->background = {0, 1, 0, 1};
        return scene->addRoot(std::move(root));
    }
    Image* fill(SceneObject* parent, const std::string& name, Vec3 pos, Vec2 size, Color colour) {
        Image* image = uiObject(name, pos, size, parent)->add<Image>();
        image->color = colour;
        return image;
    }
    kit::PixelFile frame() {
        engine.beginFrame(0.016f);
        renderer.render();
        const auto png = files.dir() / ("frame" + std::to_string(shots++) + ".png");
        EXPECT_TRUE(window.screenshot(png));
        window.present();
        engine.endFrame();
        return kit::PixelFile(png);
    }
    kit::TempAssets files;
    Window window{{540, 960, "views", true}};
    Renderer renderer{window, engine};
    int shots = 0;
};

TEST_F(SceneViews, EachSceneIsDrawnAndHitThroughItsOwnCameraOverTheFirstCamerasBackground) {
    files.write("sky.svg", kit::solidSvg(10, 10, "#0000ff"));
    Camera::primary()->backgroundPicture = "sky";
    Camera::primary()->background = {1, 1, 0, 1};
    fill(canvas, "left", {-270, 0, 0}, {540, 400}, {1, 0, 0, 1});
    // The second scene's camera looks 1000 units to the right: its centred square shows at the window's centre.
    SceneObject* second = secondScene(1000);
    Image* square = fill(second, "square", {0, 0, 0}, {200, 200}, {0, 1, 0, 1});
    const kit::PixelFile shot = frame();
    ASSERT_TRUE(shot.loaded());
    EXPECT_TRUE(near(shot.at(270, 480), kGreen)) << "the second scene's square, through its own camera";
    EXPECT_TRUE(near(shot.at(60, 480), kRed)) << "the first scene stays under the second: no second clear";
    EXPECT_TRUE(near(shot.at(500, 60), kBlue)) << "the first camera's background picture covers the window";
    EXPECT_FALSE(near(shot.at(500, 60), kYellow));
    EXPECT_EQ(hitTestScreen(engine, {270, 480}), square->sceneObject());
    EXPECT_EQ(hitTestScreen(engine, {60, 480})->name, "left");
}

TEST_F(SceneViews, UiTakenOutOfItsCanvasIsNeitherDrawnNorHit) {
    Image* tile = fill(canvas, "tile", {0, 0, 0}, {200, 200}, {1, 0, 0, 1});
    Camera::primary()->background = {0, 0, 1, 1};
    EXPECT_TRUE(near(frame().at(270, 480), kRed));
    tile->sceneObject()->setParent(nullptr, false);
    EXPECT_TRUE(near(frame().at(270, 480), kBlue));
    EXPECT_EQ(hitTestScreen(engine, {270, 480}), nullptr);
    tile->sceneObject()->setParent(canvas, false);  // back in its canvas: drawn again
    EXPECT_TRUE(near(frame().at(270, 480), kRed));
}

TEST_F(SceneViews, AGridPlacesActiveChildrenRowByRowCentredAndFollowsChanges) {
    SceneObject* grid = uiObject("grid", {0, 0, 0}, {1000, 1000});
    auto* layout = grid->add<GridLayout>();
    layout->cellSize = {100, 50};
    layout->spacing = {20, 10};
    layout->columns = 3;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(engine.create("cell" + std::to_string(i), grid));
    engine.tick(0.016f);
    // 3 columns of 100 with 20 between (340 wide), 3 rows of 50 with 10 between (170 high), centred.
    const struct {
        int cell;
        Vec3 pos;
    } expected[] = {{0, {-120, 60, 0}}, {2, {120, 60, 0}}, {3, {-120, 0, 0}}, {6, {-120, -60, 0}}};
    for (const auto& e : expected) EXPECT_EQ(cells[e.cell]->localPosition(), e.pos) << e.cell;
    EXPECT_EQ(cells[0]->get<LayoutBox>()->sizeOffset, (Vec2{100, 50}));
    cells[0]->setActive(false);  // the others move up one place; two rows are left (110 high)
    engine.tick(0.016f);
    EXPECT_EQ(cells[1]->localPosition(), (Vec3{-120, 30, 0}));
    EXPECT_EQ(cells[4]->localPosition(), (Vec3{-120, -30, 0}));
}

TEST_F(SceneViews, OnlyTheFirstBackdropIsDrawnAndHitAndASceneAloneKeepsItsOwn) {
    auto backdrop = [&](Scene* scene, const std::string& name, Color colour) {
        auto root = std::make_unique<SceneObject>(name);
        root->add<Canvas>();
        root->add<Camera>()->backdrop = true;
        SceneObject* r = scene->addRoot(std::move(root));
        fill(r, name + "Fill", {0, 0, 0}, {400, 400}, colour);
        return r;
    };
    Scene* first = engine.addScene(std::make_unique<Scene>("First"));
    backdrop(first, "red", {1, 0, 0, 1});
    Scene* second = engine.addScene(std::make_unique<Scene>("Second"));
    backdrop(second, "yellow", {1, 1, 0, 1});
    EXPECT_TRUE(near(frame().at(270, 480), kRed));
    EXPECT_EQ(hitTestScreen(engine, {270, 480})->name, "redFill");
    engine.destroyNow(first->roots().front().get());  // the second scene alone: its own backdrop shows
    EXPECT_TRUE(near(frame().at(270, 480), kYellow));
}

TEST_F(SceneViews, RotationTurnsChildrenAboutTheirParentAndSpritesAboutTheirPivot) {
    SceneObject* arm = engine.create("arm");
    arm->setLocalPosition({100, 0, 0});
    arm->setLocalRotation(90);
    SceneObject* hand = engine.create("hand", arm);
    hand->setLocalPosition({50, 0, 0});
    const Vec3 at = hand->worldPosition();
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 50, 1e-3);
    EXPECT_FLOAT_EQ(hand->worldRotation(), 90);
    hand->setWorldPosition({60, 10, 0});  // the inverse: back through the parent's rotation
    EXPECT_NEAR(hand->localPosition().x, 10, 1e-3);
    EXPECT_NEAR(hand->localPosition().y, 40, 1e-3);

    // A 400 x 40 bar pivoted at its centre, turned a quarter: drawn upright through the window's centre.
    files.write("bar.svg", kit::solidSvg(400, 40, "#ff0000"));
    Camera::primary()->background = {0, 0, 1, 1};
    SceneObject* bar = engine.create("bar");
    auto* sprite = bar->add<Sprite>();
    sprite->picture = "bar";
    sprite->pivot = {0.5f, 0.5f};
    bar->setLocalRotation(90);
    const kit::PixelFile shot = frame();
    EXPECT_TRUE(near(shot.at(270, 400), kRed)) << "above the centre, inside the turned bar";
    EXPECT_TRUE(near(shot.at(350, 480), kBlue)) << "right of the centre, where the unturned bar would be";
}

}  // namespace
