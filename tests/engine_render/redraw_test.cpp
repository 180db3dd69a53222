// A frame that changed nothing is not drawn (counted in presents); every kind of change is; a frame drawn over
// the kept frame where it changed has the pixels of the frame drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderKit.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
constexpr int kBaked = 40;  // frames after which a copy drawn the same all along is drawn from its bake

class Redraw : public kit::UiScene {
protected:
    void SetUp() override {
        kit::UiScene::SetUp();
        files.write("art/block.svg", kit::solidSvg(200, 100, "#ff0000"));
        files.write("art/tray.svg", kit::solidSvg(400, 400, "#3060a0"));
        ASSERT_TRUE(files.addStandInFont());
        tray = sprite("art/tray", {0, 0, 0});
        for (int i = 0; i < 4; ++i) blocks.push_back(sprite("art/block", {-300.f + 200 * i, 100, 0}));
        label = uiObject("label", {0, -600, 0}, {600, 200})->add<Text>();
        label->text = "Level 7";
        for (int i = 0; i < 3; ++i) frame();  // textures made, the layer kept
    }
    // One frame as the main loop runs it: presented only when drawn.
    void frame() {
        engine.beginFrame(0.016f);
        if (renderer.render()) window.present();
        engine.endFrame();
    }
    // Presents of the next frames.
    long presentsOver(int frames) {
        const long before = window.presented();
        for (int i = 0; i < frames; ++i) frame();
        return window.presented() - before;
    }
    SceneObject* sprite(const std::string& picture, Vec3 at) {
        SceneObject* o = engine.create(picture);
        o->setLocalPosition(at);
        o->add<Sprite>()->picture = picture;
        return o;
    }
    // The window's pixels as they are now.
    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(540 * 960);
        SDL_RenderReadPixels(window.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 540 * 4);
        return out;
    }

    kit::TempAssets files;
    Window window{{540, 960, "test", true}};
    Renderer renderer{window, engine};
    SceneObject* tray = nullptr;
    std::vector<SceneObject*> blocks;
    Text* label = nullptr;
};

TEST_F(Redraw, FramesThatChangeNothingAreNotDrawn) {
    EXPECT_EQ(presentsOver(10), 0);
    EXPECT_FALSE(renderer.render());
    EXPECT_TRUE(renderer.render(true));  // a screenshot's frame
    renderer.invalidate();               // the window lost its pixels
    EXPECT_EQ(presentsOver(3), 1);
}

TEST_F(Redraw, EveryKindOfChangeIsDrawnOnceThenTheFramesAreIdleAgain) {
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a block moves",
         [&] {
             blocks[1]->setLocalPosition({-100, 140, 0});
         }},
        {"the tray moves under the blocks",
         [&] {
             tray->setLocalPosition({10, 0, 0});
         }},
        {"a colour",
         [&] {
             blocks[3]->get<Sprite>()->color = {1, 1, 1, 0.5f};
         }},
        {"a rotation", [&] { blocks[0]->setLocalRotation(30); }},
        {"a text", [&] { label->text = "Level 8"; }},
        {"an object hidden", [&] { blocks[2]->setActive(false); }},
        {"an object shown", [&] { blocks[2]->setActive(true); }},
        {"an object added",
         [&] {
             sprite("art/block", {0, -300, 0});
         }},
        {"an object destroyed", [&] { engine.destroyNow(blocks[3]); }},
        {"the camera moves",
         [&] {
             Camera::primary()->sceneObject()->setLocalPosition({5, 0, -10});
         }},
        {"the background colour",
         [&] {
             Camera::primary()->background = {0.2f, 0.1f, 0.1f, 1};
         }},
    };
    for (const auto& c : changes) {
        c.apply();
        EXPECT_EQ(presentsOver(1), 1) << c.change;
        EXPECT_LE(presentsOver(kBaked), 1) << c.change;  // drawn from its bake, when it became one
        EXPECT_EQ(presentsOver(3), 0) << c.change;
    }
}

TEST_F(Redraw, ATurnedCopyDrawnFromItsBakeLooksAsDrawnTurned) {
    // Turned, tinted and faded, over the tray and another block; a second one mirrored as well.
    blocks[1]->setLocalRotation(-37);
    blocks[1]->get<Sprite>()->color = {0.5f, 1, 0.8f, 0.6f};
    blocks[2]->setLocalRotation(12);
    blocks[2]->setLocalScale({-1, 1, 1});
    const long made = renderer.texturesMade();
    renderer.invalidate();
    ASSERT_TRUE(renderer.render());
    const std::vector<Uint32> turned = pixels();
    for (int i = 0; i < kBaked; ++i) frame();
    EXPECT_EQ(renderer.texturesMade() - made, 2);  // one bake each
    renderer.invalidate();
    ASSERT_TRUE(renderer.render());
    const std::vector<Uint32> baked = pixels();
    int worst = 0;
    for (std::size_t i = 0; i < turned.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int(turned[i] >> shift & 0xff) - int(baked[i] >> shift & 0xff)));
    EXPECT_LE(worst, 2);
}

TEST_F(Redraw, APictureOverTheWholeWindowHidesTheClearOnlyWhenOpaque) {
    // An opaque backdrop is copied over the window without blending, and the clear under it is left out; one that
    // can be seen through shows the clear's colour under it, frame after frame.
    files.write("art/sky.svg", kit::solidSvg(540, 960, "#204060"));
    files.write("art/mist.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"540\" height=\"960\"><rect width=\"540\" "
                "height=\"960\" fill=\"#ffffff\" fill-opacity=\"0.5\"/></svg>");
    for (SceneObject* o : blocks) o->setActive(false);
    tray->setActive(false);
    label->sceneObject()->setActive(false);
    Camera::primary()->background = {0, 0, 0, 1};
    auto* backdrop = uiObject("backdrop", {0, 0, 0}, {0, 0}, nullptr, {0, 0}, {1, 1})->add<Image>();
    const auto centre = [&] { return pixels()[480 * 540 + 270] & 0xffffff; };
    backdrop->picture = "art/sky";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(centre(), 0x204060u);
    backdrop->picture = "art/mist";
    for (int i = 0; i < 3; ++i) frame();
    for (int shift : {0, 8, 16})  // half white over the black clear, not over the sky drawn before
        EXPECT_NEAR(int(centre() >> shift & 0xff), 0x80, 2) << shift;
}

TEST_F(Redraw, EveryFrameOfATweenIsDrawn) {
    engine.tweens().moveLocalX(blocks[1], 200, 0.16f);  // about ten frames
    int frames = 0;
    long presents = 0;
    while (engine.tweens().count() > 0) {
        presents += presentsOver(1);
        ++frames;
    }
    EXPECT_GE(frames, 9);
    EXPECT_EQ(presents, frames);
    EXPECT_EQ(presentsOver(5), 0);
}

TEST_F(Redraw, AFrameRedrawnWhereItChangedMatchesTheFrameDrawnWhole) {
    // Each change is drawn into the kept frame where it differs, under and over what stays; the pixels must be
    // those of the same frame drawn whole.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool small;                 // it touches a small part of the window
        bool makesTexture = false;  // the changed frame makes a texture
    } changes[] = {
        {"a block under others moves",
         [&] {
             blocks[1]->setLocalPosition({-100, 131, 0});
         },
         true},
        {"a block turns", [&] { blocks[2]->setLocalRotation(33); }, true},
        {"a block fades",
         [&] {
             blocks[0]->get<Sprite>()->color = {1, 1, 1, 0.4f};
         },
         true},
        {"the tray under the blocks moves",
         [&] {
             tray->setLocalPosition({13, -7, 0});
         },
         false},
        {"a block is hidden", [&] { blocks[3]->setActive(false); }, true},
        {"a block is added",
         [&] {
             sprite("art/block", {90, 250, 0})->setLocalRotation(-12);
         },
         true},
        // A texture made (or made again) changes only the pixels it draws, even where a freed one stood.
        {"a label changes", [&] { label->text = "Level 12"; }, true},
        {"the label changes back", [&] { label->text = "Level 7"; }, true},
        {"a block is drawn at a new size, rasterized anew",
         [&] {
             blocks[2]->setLocalScale({1.3f, 1.3f, 1});
             for (int i = 0; i < 3; ++i) frame();  // the next frame, the size has held: its own raster
         },
         true, true},
    };
    for (const auto& c : changes) {
        for (int i = 0; i < kBaked; ++i) frame();  // settled, what holds baked
        c.apply();
        const long made = renderer.texturesMade();
        ASSERT_TRUE(renderer.render()) << c.change;
        if (c.makesTexture) {
            EXPECT_GT(renderer.texturesMade(), made) << c.change;
        }
        if (c.small) {
            EXPECT_LT(renderer.redrawnPixels(), 540 * 960 / 4) << c.change;
        }
        const std::vector<Uint32> redrawn = pixels();
        renderer.invalidate();
        ASSERT_TRUE(renderer.render()) << c.change;
        EXPECT_EQ(renderer.redrawnPixels(), 540 * 960) << c.change;
        EXPECT_TRUE(redrawn == pixels()) << c.change;
    }
}

}  // namespace
