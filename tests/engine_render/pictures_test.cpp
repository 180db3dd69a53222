// Picture textures made at the drawn size, few of them during a scale tween; label textures kept until
// they change; bad pictures and fonts logged once and not drawn.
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

TEST_F(Drawing, ALabelIsRenderedAgainOnlyWhenItsTextOrPixelSizeChanges) {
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
        {"colour",
         [&] {
             label->color = {1, 0, 0, 0.5f};
         },
         0},
        {"text", [&] { label->text = "Level 8"; }, 1},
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
        frame();
        EXPECT_EQ(renderer.texts().rendered() - before, s.renders) << s.change;
        before = renderer.texts().rendered();
    }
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

}  // namespace
