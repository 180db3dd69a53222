// Sprite bounds, and which object takes the pointer: topmost first, through the draw order and depth; the main camera.
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/PointerArea.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.w, want.w, 1e-4f);
    EXPECT_NEAR(got.h, want.h, 1e-4f);
}

struct BoundsCase {
    const char* name;
    Vec2 pivot;
    float pixelsPerUnit;
    Vec3 parentScale, scale;
    Rect sprite, rendered;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class SpriteBounds : public kit::UiScene, public ::testing::WithParamInterface<BoundsCase> {
protected:
    kit::TempAssets files;
};

TEST_P(SpriteBounds, OwnBoundsIgnoreScaleAndRenderedBoundsFollowIt) {
    const BoundsCase& bc = GetParam();
    files.write("block.svg", kit::solidSvg(200, 100, "#ff0000"));
    SceneObject* board = engine.create("board");
    board->setLocalScale(bc.parentScale);
    SceneObject* block = engine.create("block", board);
    block->setLocalPosition({1, 2, 0});
    block->setLocalScale(bc.scale);
    auto* sprite = block->add<Sprite>();
    sprite->picture = "block";
    sprite->pivot = bc.pivot;
    sprite->pixelsPerUnit = bc.pixelsPerUnit;
    expectRect(sprite->spriteBounds(), bc.sprite);
    expectRect(sprite->renderedBounds(), bc.rendered);
}

const BoundsCase kBounds[] = {
    {"LowerLeftPivot", {0, 0}, 100, {1, 1, 1}, {1, 1, 1}, {0, 0, 2, 1}, {1, 2, 2, 1}},
    {"ScaledUnderAScaledParent", {0, 0}, 100, {2, 2, 1}, {3, 1, 1}, {0, 0, 2, 1}, {2, 4, 12, 2}},
    {"CentredAndMirrored", {0.5f, 0.5f}, 1, {1, 1, 1}, {-1, 1, 1}, {-100, -50, 200, 100}, {-99, -48, 200, 100}},
};
INSTANTIATE_TEST_SUITE_P(Sprites, SpriteBounds, ::testing::ValuesIn(kBounds), kit::caseName<BoundsCase>);

// A panel holding a board of two blocks (one with a pointer area), a button over part of the first block,
// a hidden button over the rest of it, and a see-through overlay over everything.
class HitOrder : public kit::UiScene {
protected:
    void SetUp() override {
        kit::UiScene::SetUp();
        files.write("block.svg", kit::solidSvg(200, 100, "#ff0000"));
        uiObject("panel", {}, {800, 800})->add<Image>();
        SceneObject* board = engine.create("board", engine.find("panel"));
        block("hittable block", {-200, -100, 0}, board)->add<PointerArea>();
        block("plain block", {200, -100, 0}, board);
        SceneObject* button = uiObject("button", {0, -50, 0}, {200, 200});
        button->add<Image>();
        button->add<Button>();
        SceneObject* hidden = uiObject("hidden", {-150, -50, 0}, {100, 100});
        hidden->add<Button>();
        hidden->setActive(false);
        uiObject("overlay", {}, {1080, 1920})->add<Image>()->takesHits = false;
    }
    SceneObject* block(const std::string& name, Vec3 pos, SceneObject* parent) {
        SceneObject* o = engine.create(name, parent);
        o->setLocalPosition(pos);
        o->add<Sprite>()->picture = "block";
        return o;
    }
    kit::TempAssets files;
};

TEST_F(HitOrder, TheTopmostObjectThatTakesHitsWins) {
    const struct {
        Vec2 world;
        const char* expected;
    } cases[] = {
        {{-150, -50}, "hittable block"},                           // the block is drawn after the panel it sits on
        {{-50, -50}, "button"},                                    // the button is drawn after the block
        {{300, -50}, "panel"},                                     // a block without a pointer area lets the panel take it
        {{300, 300}, "panel"},           {{500, 900}, "nothing"},  // outside everything but the see-through overlay
    };
    for (const auto& c : cases) {
        const SceneObject* hit = hitTestWorld(engine, c.world);
        EXPECT_EQ(hit ? hit->name : "nothing", c.expected) << "at " << c.world.x << ", " << c.world.y;
    }
}

TEST_F(HitOrder, ATextChildMakesItsButtonTakeTheClick) {
    SceneObject* button = engine.find("button");
    SceneObject* label = uiObject("label", {0, -150, 0}, {200, 100}, button);  // hangs below the button
    label->add<Text>()->takesHits = true;
    int clicks = 0;
    button->get<Button>()->onClick.addListener([&] { ++clicks; });

    const Vec2 below = pixel({0, -240, 0});
    ASSERT_EQ(hitTestScreen(engine, below), label);
    click(below);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {
// Two overlapping blocks under one parent: the later sibling is in front unless the earlier one is given a
// smaller z, as a lifted piece is.
class DepthOrder : public kit::UiScene {
protected:
    void SetUp() override {
        kit::UiScene::SetUp();
        files.write("block.svg", kit::solidSvg(200, 100, "#ff0000"));
        SceneObject* board = engine.create("board");
        for (const char* name : {"earlier", "later"}) {
            SceneObject* o = engine.create(name, board);
            o->add<Sprite>()->picture = "block";
            o->add<PointerArea>();
        }
    }
    std::string hitName() const {
        const SceneObject* hit = hitTestWorld(engine, {0, 0});
        return hit ? hit->name : "nothing";
    }
    kit::TempAssets files;
};

TEST_F(DepthOrder, ASmallerLocalZDrawsAndTakesHitsInFrontOfLaterSiblings) {
    EXPECT_EQ(hitName(), "later");  // no z set: the tree's order
    SceneObject* earlier = engine.find("earlier");
    earlier->setLocalPosition({0, 0, -0.02f});
    EXPECT_EQ(hitName(), "earlier");
    std::vector<std::string> drawn;
    auto visit = [&](SceneObject& o) { drawn.push_back(o.name); };
    visitInDrawOrder(*engine.find("board"), visit);
    EXPECT_EQ(drawn, (std::vector<std::string>{"board", "later", "earlier"}));  // farther first
    earlier->setLocalPosition({0, 0, 0});
    EXPECT_EQ(hitName(), "later");
}

TEST_F(DepthOrder, TheCameraNamedMainIsTheMainCameraElseTheFirstActiveOne) {
    Camera* first = Camera::primary();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject()->name, "Main Camera");
    Camera* named = engine.create("gameCam")->add<Camera>();
    EXPECT_EQ(Camera::primary(), first);
    named->isPrimary = true;
    EXPECT_EQ(Camera::primary(), named);
    named->sceneObject()->setActive(false);
    EXPECT_EQ(Camera::primary(), first);
}
}  // namespace
