// One headless frame written as a PNG: the sprite and the text label show where the camera puts them; an offscreen
// window bounded in size.
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
using Screenshot = kit::UiScene;

bool near(kit::Rgb got, kit::Rgb want) {
    return std::abs(got.r - want.r) < 16 && std::abs(got.g - want.g) < 16 && std::abs(got.b - want.b) < 16;
}
constexpr kit::Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

TEST_F(Screenshot, ShowsASpriteAndATextLabelWhereTheyBelong) {
    kit::TempAssets files;
    if (!files.addStandInFont()) GTEST_SKIP() << "no stand-in font";
    files.write("block.svg", kit::solidSvg(100, 100, "#ff0000"));
    Window window({540, 960, "screenshot", true});
    ASSERT_TRUE(window.isOpen());
    Renderer renderer(window, engine);
    Camera::primary()->background = {0, 0, 1, 1};

    // The sprite covers world x -300..-200, y 400..500: pixels x 120..170, y 230..280.
    SceneObject* block = engine.create("block");
    block->setLocalPosition({-300, 400, 0});
    block->add<Sprite>()->picture = "block";
    // The label's rectangle covers world x 0..400, y -450..-350: pixels x 270..470, y 655..705.
    Text* label = uiObject("label", {200, -400, 0}, {400, 100})->add<Text>();
    label->text = "\u2588\u2588";  // two full blocks: solid ink around the rectangle's centre
    label->size = 80;
    label->color = {0, 1, 0, 1};

    engine.beginFrame(0.016f);
    renderer.render();
    const auto png = files.dir() / "frame.png";
    ASSERT_TRUE(window.screenshot(png));
    window.present();
    engine.endFrame();

    const kit::PixelFile shot(png);
    ASSERT_TRUE(shot.loaded());
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    const struct {
        int x, y;
        kit::Rgb colour;
        const char* what;
    } probes[] = {
        {145, 255, kRed, "inside the sprite"},    {122, 232, kRed, "the sprite's top-left corner"},
        {115, 255, kBlue, "left of the sprite"},  {145, 285, kBlue, "below the sprite"},
        {370, 680, kGreen, "the label's centre"}, {370, 640, kBlue, "above the label's rectangle"},
        {250, 680, kBlue, "left of the label"},   {5, 5, kBlue, "the background"},
    };
    for (const auto& p : probes) {
        const kit::Rgb got = shot.at(p.x, p.y);
        EXPECT_TRUE(near(got, p.colour)) << p.what << " at " << p.x << "," << p.y << " is " << got.r << "," << got.g << "," << got.b;
    }
    // The ink is centred in the label's rectangle.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 600; y < 760; ++y)
        for (int x = 250; x < 490; ++x)
            if (shot.at(x, y).g > 128) sumX += x, sumY += y, ++count;
    ASSERT_GT(count, 1000);
    EXPECT_NEAR(static_cast<double>(sumX) / count, 370, 3);
    EXPECT_NEAR(static_cast<double>(sumY) / count, 680, 6);
}

TEST(WindowSize, AnOffscreenWindowIsAtMost4096PixelsASide) {
    log::clear();
    Window window({8192, 6000, "huge", true});
    ASSERT_TRUE(window.isOpen());
    EXPECT_EQ(window.pixelSize(), (Vec2{4096, 4096}));
    EXPECT_TRUE(log::contains("window: 8192x6000 does not fit an offscreen frame"));
    Window fits({540, 960, "fits", true});
    EXPECT_EQ(fits.pixelSize(), (Vec2{540, 960}));
}

}  // namespace
