// The drag-to-pan camera keeps its view inside the map, and the pointer-axis, touch-snapshot and synthetic-touch
// helpers report what the input layer holds.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "util/CameraControls.h"
#include "util/Helper.h"
#include "util/InputHelper.h"
#include "util/TouchCreator.h"

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kDt = 0.02f;

// A 16:9 landscape screen and an orthographic camera of half height 5 that pans, with the map box configured
// as the box of the default corners (30 by 20 about the origin).
class PanCamera : public ::testing::Test {
protected:
    void SetUp() override {
        engine::screen::setSize({1600, 900});
        engine::SceneObject* o = eng.create("cam");
        auto* camera = o->add<engine::Camera>();
        camera->fitCanvas = false;
        camera->size = 5;
        pan = o->add<CameraControls>();
        pan->bounds = Bounds::between({-15, -10, 0}, {15, 10, 0});
    }
    Vec3 position() const { return pan->sceneObject()->worldPosition(); }
    // One finger down at the centre, then moved by `by` window pixels a frame for `frames` frames.
    void swipe(Vec2 by, int frames) {
        Vec2 at{800, 450};
        eng.input().pointerDown(0, at);
        eng.tick(kDt);
        for (int i = 0; i < frames; ++i) {
            at = at + by;
            eng.input().pointerMove(0, at);
            eng.tick(kDt);
        }
        eng.input().pointerUp(0, at);
        eng.tick(kDt);
    }

    engine::Engine eng;
    CameraControls* pan = nullptr;
};

TEST_F(PanCamera, TagsItsCameraMainAndWorksOutTheRangeOnItsFirstFrame) {
    EXPECT_TRUE(pan->sceneObject()->get<engine::Camera>()->isPrimary);
    eng.tick(kDt);
    EXPECT_NEAR(pan->horzExtent, 8.889f, 1e-3f);
    EXPECT_FLOAT_EQ(pan->vertExtent, 5);
    EXPECT_NEAR(pan->minX, -6.111f, 1e-3f);
    EXPECT_NEAR(pan->maxX, 6.111f, 1e-3f);
    EXPECT_FLOAT_EQ(pan->minY, -5);
    EXPECT_FLOAT_EQ(pan->maxY, 5);
    engine::screen::setSize({900, 1600});  // later screen changes keep the range
    eng.tick(kDt);
    EXPECT_NEAR(pan->maxX, 6.111f, 1e-3f);
}

TEST_F(PanCamera, MovesAgainstTheFingerAndStopsAtTheEdgeOfTheMap) {
    eng.tick(kDt);
    swipe({-10, 0}, 1);  // finger left: the view goes right by 10 px * speed 10 * frame time
    EXPECT_NEAR(position().x, 2, 1e-4f);
    EXPECT_NEAR(position().y, 0, 1e-4f);
    swipe({-50, 50}, 20);  // far further than the map allows; down the window is down the world
    EXPECT_NEAR(position().x, 6.111f, 1e-3f);
    EXPECT_FLOAT_EQ(position().y, 5);
}

TEST_F(PanCamera, AHorizontalOnlyDragNeverChangesY) {
    pan->dragAxes = DragAxes::X;
    eng.tick(kDt);
    swipe({-5, 30}, 4);
    EXPECT_GT(position().x, 0);
    EXPECT_FLOAT_EQ(position().y, 0);
}

TEST_F(PanCamera, WithoutAMovingTouchTheClampAloneDecides) {
    pan->sceneObject()->setWorldPosition({40, -40, -3});
    eng.tick(kDt);
    EXPECT_NEAR(position().x, 6.111f, 1e-3f);
    EXPECT_FLOAT_EQ(position().y, -5);
    EXPECT_FLOAT_EQ(position().z, -3);
    eng.input().pointerDown(0, {100, 100});  // a touch that does not move
    eng.tick(kDt);
    eng.tick(kDt);
    EXPECT_NEAR(position().x, 6.111f, 1e-3f);
}

TEST_F(PanCamera, AViewWiderThanTheMapTakesTheMinimumBelowItAndTheMaximumElsewhere) {
    pan->bounds = Bounds::between({-2, -1, 0}, {2, 1, 0});  // a map smaller than the view: min above max
    pan->sceneObject()->setWorldPosition({-100, 100, 0});
    eng.tick(kDt);
    ASSERT_GT(pan->minX, pan->maxX);
    EXPECT_FLOAT_EQ(position().x, pan->minX);
    EXPECT_FLOAT_EQ(position().y, pan->maxY);
}

TEST(InputHelpers, PointerAxesTouchSnapshotsAndSyntheticTouches) {
    engine::Engine eng;
    eng.input().pointerDown(3, {100, 200});
    eng.tick(kDt);
    eng.input().pointerMove(3, {110, 190});
    eng.tick(kDt);
    EXPECT_FLOAT_EQ(Helper::GetMouseAxis(MouseAxis::x), 10);
    EXPECT_FLOAT_EQ(Helper::GetMouseAxis(MouseAxis::y), 10);  // up the window is up
    EXPECT_FLOAT_EQ(Helper::GetMouseAxis(static_cast<MouseAxis>(7)), 0);

    std::vector<engine::Touch> touches = InputHelper::GetTouches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 3);
    touches[0].fingerId = 9;  // a copy: the input layer's own list is untouched
    EXPECT_EQ(eng.input().touches()[0].fingerId, 3);

    TouchCreator creator;
    EXPECT_EQ(creator.Create().fingerId, 0);
    EXPECT_EQ(creator.Create().phase, engine::TouchPhase::Began);
    creator.setFingerId(4);
    creator.setPhase(engine::TouchPhase::Moved);
    creator.setPosition({5, 6});
    creator.setDeltaPosition({1, 2});
    creator.setTapCount(2);
    const engine::Touch made = creator.Create();
    creator.setFingerId(8);  // later writes leave the record already made alone
    EXPECT_EQ(made.fingerId, 4);
    EXPECT_EQ(made.phase, engine::TouchPhase::Moved);
    EXPECT_EQ(made.position, (Vec2{5, 6}));
    EXPECT_EQ(made.deltaPosition, (Vec2{1, 2}));
    EXPECT_EQ(made.tapCount, 2);
    EXPECT_EQ(creator.fingerId(), 8);
}
}  // namespace
