// Canvas scale on phone and tablet shapes, LayoutBox anchors, pivots and corners, camera mapping.
#include <gtest/gtest.h>

#include "RenderKit.h"

using namespace engine;

namespace {
struct ScreenShape {
    const char* name;
    Vec2 screen;
    float scale;  // pixels per canvas unit
    Vec2 canvas;  // canvas rectangle in canvas units
};

// The expected scale is the smaller of the window's two ratios to a 1080 by 1920 reference. For
// the tablet, 1536 / 1080 is about 1.42 and 2048 / 1920 about 1.07, so the height decides and the
// canvas is 1440 units wide.
const ScreenShape kShapes[] = {
    {"Phone9x16", {540, 960}, 0.5f, {1080, 1920}},
    {"Phone20x9", {1080, 2400}, 1.f, {1080, 2400}},
    {"Tablet4x3", {1536, 2048}, 2048.f / 1920, {1440, 1920}},
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures instead of the struct's raw bytes.
void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name; }

void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

class Layout : public kit::UiScene, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(Layout, CanvasFitsTheReferenceAndAnchorsFollowItsRectangle) {
    const ScreenShape& shape = GetParam();
    // The window takes its shape first, since the expectations below are worked out from the
    // canvas that this shape gives.
    screen::setSize(shape.screen);
    const Vec2 c = shape.canvas;
    EXPECT_NEAR(canvas->get<Canvas>()->scaleFactor(), shape.scale, 1e-4f);
    EXPECT_NEAR(rectSize(*canvas).x, c.x, 0.01f);
    EXPECT_NEAR(rectSize(*canvas).y, c.y, 0.01f);

    // A panel stretched over the canvas with a 50-unit margin, and a badge in its top-right corner.
    SceneObject* panel = uiObject("panel", {0, 0, 0}, {-100, -100}, canvas, {0, 0}, {1, 1});
    SceneObject* badge = uiObject("badge", {-20, -20, 0}, {200, 100}, panel, {1, 1}, {1, 1}, {1, 1});
    SceneObject* dot = uiObject("dot", {10, 10, 0}, {4, 4}, panel, {0, 0}, {0, 0}, {0, 0});

    // The corners run bottom-left, top-left, top-right, bottom-right, so 3 minus 0 gives the width
    // and 3 minus 1 the height negated.
    const auto corners = panel->get<LayoutBox>()->localCorners();
    EXPECT_NEAR(corners[3].x - corners[0].x, c.x - 100, 0.01f);
    EXPECT_NEAR(corners[3].y - corners[1].y, -(c.y - 100), 0.01f);
    expectNear(corners[0], {-(c.x - 100) / 2, -(c.y - 100) / 2, 0}, "bottom-left corner");
    expectNear(corners[2], {(c.x - 100) / 2, (c.y - 100) / 2, 0}, "top-right corner");

    // The panel's corner lies 50 units inside the canvas's and the badge's offset adds 20, hence
    // 70; on Phone9x16 the pivot is at (470, 890).
    expectNear(badge->worldPosition(), {c.x / 2 - 70, c.y / 2 - 70, 0}, "badge pivot");
    // The badge's pivot is its own top-right corner, so its rectangle reaches 200 units left and
    // 100 down from there: 70 becomes 270 and 170.
    const Rect r = badge->get<LayoutBox>()->worldRect();
    expectNear({r.x, r.y, 0}, {c.x / 2 - 270, c.y / 2 - 170, 0}, "badge lower-left corner");
    expectNear(dot->worldPosition(), {-c.x / 2 + 60, -c.y / 2 + 60, 0}, "dot");

    // The canvas's top-right corner is the window's top-right pixel.
    const Vec2 topRight = pixel({c.x / 2, c.y / 2, 0});
    // Pixel y counts down from the window's top edge while canvas y counts up, so the top corner
    // is at pixel y 0.
    EXPECT_NEAR(topRight.x, shape.screen.x, 0.01f);
    EXPECT_NEAR(topRight.y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout, ::testing::ValuesIn(kShapes), kit::caseName<ScreenShape>);

using NestedLayout = kit::UiScene;

TEST_F(NestedLayout, ScaledParentsScaleTheOffsetsAndTheWorldRectangle) {
    SceneObject* panel = uiObject("panel", {100, 0, 0}, {400, 400});
    panel->setLocalScale({0.5f, 0.5f, 1});
    SceneObject* corner = uiObject("corner", {0, 0, 0}, {100, 50}, panel, {0, 0}, {0, 0}, {0, 0});
    // At half scale the 400-unit panel reaches 100 units each way from its centre at (100, 0),
    // which puts its lower-left corner at (0, -100).
    expectNear(corner->worldPosition(), {0, -100, 0}, "anchored to the scaled panel's lower-left");
    const Rect r = corner->get<LayoutBox>()->worldRect();
    EXPECT_FLOAT_EQ(r.w, 50);
    EXPECT_FLOAT_EQ(r.h, 25);
}

struct CameraCase {
    const char* name;
    bool fitCanvas;
    // Half the height of the view in world units, when the camera does not fit the canvas.
    float size;
    Vec3 position;
    float pixelsPerUnit;
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class CameraMapping : public kit::UiScene, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraMapping, ScreenToWorldAndBackAgree) {
    const CameraCase& cc = GetParam();
    Camera* camera = Camera::primary();
    camera->fitCanvas = cc.fitCanvas;
    camera->size = cc.size;
    camera->sceneObject()->setLocalPosition(cc.position);
    EXPECT_NEAR(camera->view().pixelsPerUnit, cc.pixelsPerUnit, 1e-4f);

    const Vec3 middle = camera->screenToWorld({270, 480});
    EXPECT_NEAR(middle.x, cc.position.x, 1e-3f);
    EXPECT_NEAR(middle.y, cc.position.y, 1e-3f);
    EXPECT_EQ(middle.z, cc.position.z);
    // With 96 pixels per unit and the camera at (3, -2), the top-left pixel maps to (3 - 2.8125,
    // -2 + 5) = (0.1875, 3).
    const Vec3 topLeft = camera->screenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, cc.position.x - 270 / cc.pixelsPerUnit, 1e-3f);
    EXPECT_NEAR(topLeft.y, cc.position.y + 480 / cc.pixelsPerUnit, 1e-3f);
    // The fractional pixels would not survive the round trip if either mapping rounded to whole
    // pixels.
    for (Vec2 px : {Vec2{0, 0}, Vec2{13.5f, 900}, Vec2{540, 960}, Vec2{321.25f, 17}}) {
        const Vec2 back = camera->worldToScreen(camera->screenToWorld(px));
        EXPECT_NEAR(back.x, px.x, 1e-3f);
        EXPECT_NEAR(back.y, px.y, 1e-3f);
    }
}

// The window is 540 by 960 pixels here, so a half height of 5 units gives 960 / 10 = 96 pixels per
// unit.
const CameraCase kCameras[] = {
    {"FitsTheCanvas", true, 0, {0, 0, -10}, 0.5f},
    {"FixedHalfHeightOffCentre", false, 5, {3, -2, -10}, 96.f},
};
INSTANTIATE_TEST_SUITE_P(Cameras, CameraMapping, ::testing::ValuesIn(kCameras), kit::caseName<CameraCase>);

}  // namespace
