// Picture textures made at the drawn size, few of them during a scale tween; label textures kept until
// they change; bad pictures and fonts logged once and not drawn.
#include <cmath>

#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class Drawing : public kit::UiScene {
protected:
    void SetUp() override {
        kit::UiScene::SetUp();
        log::clear();
        files.write("art/block.svg", kit::solidSvg(200, 100, "#ff0000"));
        files.addStandInFont();
    }
    void frame() {
        engine.beginFrame(0.016f);
        renderer.render();
        window.present();
        engine.endFrame();
    }
    Sprite* sprite(const std::string& picture) {
        auto* s = engine.create("sprite")->add<Sprite>();
        s->picture = picture;
        return s;
    }
    size_t logLinesWith(const std::string& text) const {
        const auto lines = log::lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    kit::TempAssets files;
    Window window{{540, 960, "test", true}};
    Renderer renderer{window, engine};
};

TEST_F(Drawing, AScaleTweenRasterizesTheSvgOnlyAFewTimesAndTheSettledSizeOnce) {
    SceneObject* o = sprite("art/block")->sceneObject();
    frame();
    ASSERT_EQ(renderer.pictures().texturesMade(), 1);
    engine.tweens().scale(o, {4, 4, 1}, 0.5f);  // 100 px wide on screen to 400 px, over about 31 frames
    while (engine.tweens().count() > 0) frame();
    const int duringTween = renderer.pictures().texturesMade();
    EXPECT_LE(duringTween, 3);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer.pictures().texturesMade(), duringTween + 1);  // the exact size, once it held
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer.pictures().texturesMade(), duringTween + 1);
}

TEST_F(Drawing, BadPicturesAreLoggedOnceAndNotDrawn) {
    files.write("art/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>");
    files.write("art/garbled.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10junk", 28));
    const struct {
        const char* picture;
        const char* logged;
    } cases[] = {
        {"art/missing", "\"art/missing\" is missing"},
        {"art/nosize", "nosize.svg has no readable size"},
        {"art/garbled", "\"art/garbled\" could not be drawn"},
    };
    for (const auto& c : cases) sprite(c.picture);
    for (int i = 0; i < 3; ++i) frame();
    for (const auto& c : cases) EXPECT_EQ(logLinesWith(c.logged), 1u) << c.picture;
    EXPECT_EQ(renderer.pictures().texturesMade(), 0);
}

TEST_F(Drawing, ALabelIsRenderedAgainOnlyWhenItsTextColourOrPixelSizeChanges) {
    SceneObject* o = uiObject("label", {}, {600, 200});
    auto* label = o->add<Text>();
    label->text = "Level 7";
    frame();
    const int first = renderer.texts().rendered();
    const struct {
        const char* change;
        std::function<void()> apply;
        int renders;
    } steps[] = {
        {"nothing", [] {}, 0},
        // A fade and a control's pressed look are drawn from the same texture; the glyphs' colour is in it.
        {"alpha",
         [&] {
             label->color = {1, 1, 1, 0.5f};
         },
         0},
        {"a control's tint",
         [&] {
             label->stateTint = {0.7f, 0.7f, 0.7f, 1};
         },
         0},
        {"colour",
         [&] {
             label->color = {1, 0, 0, 0.5f};
         },
         1},
        {"text", [&] { label->text = "Level 8"; }, 1},
        // A new pixel size is rendered once it has held for a few frames.
        {"size", [&] { label->size = 60; }, 1},
        {"scale",
         [&] {
             o->setLocalScale({2, 2, 1});
         },
         1},
    };
    int before = first;
    for (const auto& s : steps) {
        s.apply();
        for (int i = 0; i < 4; ++i) frame();
        EXPECT_EQ(renderer.texts().rendered() - before, s.renders) << s.change;
        before = renderer.texts().rendered();
    }
}

TEST_F(Drawing, ALabelUnderAScaleTweenIsDrawnStretchedAndRenderedAtItsSizeOnceItHolds) {
    SceneObject* o = uiObject("label", {}, {600, 200});
    auto* label = o->add<Text>();
    label->text = "Level 7";
    frame();
    const float wide = label->lastDrawn()->w;  // at its own size
    o->setLocalScale({0.3f, 0.3f, 1});
    for (int i = 0; i < 4; ++i) frame();
    const int first = renderer.texts().rendered();
    engine.tweens().scale(o, {1, 1, 1}, 0.4f);  // about 25 frames, each at another pixel size
    int frames = 0;
    while (engine.tweens().count() > 0 && frames < 100) {
        frame();
        ++frames;
        // Whichever texture stands in, it is drawn at the label's size.
        EXPECT_NEAR(label->lastDrawn()->w, wide * o->localScale().x, wide * 0.08f) << frames;
    }
    EXPECT_GE(frames, 20);
    EXPECT_LE(renderer.texts().rendered() - first, 3);  // each time the size doubled past the stand-in
    const int moving = renderer.texts().rendered();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(renderer.texts().rendered() - moving, 1);  // its own size, once it held
}

TEST_F(Drawing, AMissingFontFallsBackOrIsLoggedOnce) {
    const struct {
        const char* font;
        bool bundled;  // whether fonts/main is among the assets
        const char* logged;
        bool drawn;
    } cases[] = {
        {"fonts/none", true, "font \"fonts/none\" is missing; using fonts/main", true},
        {"fonts/gone", false, "font \"fonts/gone\" is missing, and so is fonts/main", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        if (!c.bundled) std::filesystem::remove(files.dir() / "fonts/main.ttf");
        auto* label = uiObject(c.font, {}, {600, 200})->add<Text>();
        label->text = "hello";
        label->font = c.font;
        const int before = renderer.texts().rendered();
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(logLinesWith(std::string("font \"") + c.font + "\" is missing"), 1u);
        EXPECT_EQ(logLinesWith(c.logged), 1u);
        EXPECT_EQ(renderer.texts().rendered() > before, c.drawn);
        label->sceneObject()->setActive(false);
    }
}

// A text scale enlarges each label as far as its rectangle leaves room: all the way with room to spare, partly when
// the enlarged text would reach past its rectangle or wrap into more lines, never below its own size; the texture is
// rendered at the enlarged size, and a scale tween of the label leaves the enlargement as it is.
TEST_F(Drawing, ATextScaleEnlargesEachLabelAsFarAsItsRectangleLeavesRoom) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        bool wrap;
        float lowest, highest;  // the enlargement expected
    };
    const Case cases[] = {
        {"room to spare", "Level 7", {600, 200}, true, 1.2f, 1.2f},
        {"a line that nearly fills its width", "Level 7 of 60", {300, 200}, false, 1.0f, 1.19f},
        {"a line that would wrap", "Level 7 of 60", {300, 200}, true, 1.0f, 1.19f},
        {"a line that overflows already", "Level 7 of 60 in the hardest pack", {200, 200}, false, 1.0f, 1.0f},
        {"a paragraph keeps its lines", "a few words that wrap over lines", {300, 400}, true, 1.0f, 1.2f},
    };
    setTextScale(1.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = uiObject(c.name, {}, c.box)->add<Text>();
        label->text = c.text;
        label->wrap = c.wrap;
        frame();
        const float f = label->enlargement(renderer.texts());
        EXPECT_GE(f, c.lowest);
        EXPECT_LE(f, c.highest);
        const int px = int(std::lround(label->size * f));
        const Vec2 lines = renderer.texts().measure({c.text, label->font, px, 0, 1, 0});
        const Vec2 wrapped = renderer.texts().measure({c.text, label->font, px, int(c.box.x), 1, 0});
        const Vec2 own = renderer.texts().measure({c.text, label->font, int(label->size), c.wrap ? int(c.box.x) : 0, 1, 0});
        if (f > 1) {
            EXPECT_LE(c.wrap ? wrapped.y : lines.x, c.wrap ? c.box.y : c.box.x);
            if (c.wrap) {
                EXPECT_LE(wrapped.y, own.y * f * 1.1f);  // no more lines than at its own size
            }
        }
        label->sceneObject()->setLocalScale({0.5f, 0.5f, 1});
        frame();
        EXPECT_FLOAT_EQ(label->enlargement(renderer.texts()), f);
        label->sceneObject()->setActive(false);
    }
    const int before = renderer.texts().rendered();
    auto* label = uiObject("rendered", {}, {600, 200})->add<Text>();
    label->text = "Level 7";
    frame();
    setTextScale(1);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(renderer.texts().rendered() - before, 2);  // at each size, once it held
    setTextScale(0.5f);
    EXPECT_FLOAT_EQ(textScale(), 1);  // never smaller than the labels' own sizes
}

}  // namespace
