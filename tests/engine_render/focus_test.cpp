// The keyboard's focus: its reading order, the arrows' nearest neighbour, and walking it over controls that a press
// would reach (never one under a panel), with Enter as their click and the pointer hiding it.
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"

using namespace engine;

namespace {
struct OrderCase {
    const char* name;
    std::vector<Rect> rects;  // window pixels, top-left corner and size
    std::vector<std::size_t> order;
};

TEST(FocusOrder, ReadingOrderTakesRowsFromTheTopEachFromTheLeft) {
    const OrderCase cases[] = {
        {"a row given right to left", {{300, 10, 80, 80}, {200, 10, 80, 80}, {100, 10, 80, 80}}, {2, 1, 0}},
        {"a column given bottom up", {{10, 500, 80, 40}, {10, 300, 80, 40}, {10, 100, 80, 40}}, {2, 1, 0}},
        // centres a little off one line still make one row; the next row starts below the first one's height
        {"a ragged row over a second row", {{300, 14, 80, 80}, {100, 10, 80, 80}, {200, 30, 80, 80}, {100, 200, 80, 80}}, {1, 2, 0, 3}},
        {"a grid", {{200, 200, 50, 50}, {100, 200, 50, 50}, {200, 100, 50, 50}, {100, 100, 50, 50}}, {3, 2, 1, 0}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readingOrder(c.rects), c.order) << c.name;
}

TEST(FocusOrder, AnArrowLeadsToTheNearestThatWayAStepAcrossCountingDouble) {
    // A cross around the middle, one far along the right arm's line and one a little off it but nearer.
    const std::vector<Rect> rects{{200, 200, 40, 40}, {200, 50, 40, 40},  {200, 350, 40, 40},
                                  {50, 200, 40, 40},  {500, 200, 40, 40}, {300, 260, 40, 40}};
    const Rect middle = rects[0];
    const struct {
        Key arrow;
        int expected;
    } cases[] = {{Key::Up, 1}, {Key::Down, 2}, {Key::Left, 3}, {Key::Right, 5}};
    for (const auto& c : cases) EXPECT_EQ(nearestInDirection(rects, middle, c.arrow), c.expected) << int(c.arrow);
    EXPECT_EQ(nearestInDirection(rects, rects[1], Key::Up), -1);  // nothing above the top one
    EXPECT_EQ(nearestInDirection({}, middle, Key::Left), -1);
}

// Three buttons across the top of the canvas and one below them, and the focus on a persistent object.
class Focus : public kit::UiScene {
protected:
    void SetUp() override {
        kit::UiScene::SetUp();
        for (const char* name : {"left", "middle", "right"}) {
            const float x = name == std::string("left") ? -300.f : name == std::string("middle") ? 0.f : 300.f;
            buttons.push_back(button(name, {x, 600, 0}));
        }
        buttons.push_back(button("below", {0, -300, 0}));
        focus = engine.createPersistent("keyFocus")->add<KeyFocus>();
        engine.tick(0.016f);
    }
    Button* button(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
        SceneObject* o = uiObject(name, at, {200, 120}, parent);
        o->add<Image>();
        auto* b = o->add<Button>();
        b->onClick.addListener([this, o] { clicked.push_back(o->name); });
        return b;
    }
    void press(Key key) {
        engine.input().key(key);
        engine.tick(0.016f);
    }
    std::string focused() const {
        Component* c = focus->shown();
        return c ? c->sceneObject()->name : "";
    }
    // The names the focus stands on after each of these keys.
    std::vector<std::string> walk(std::initializer_list<Key> keys) {
        std::vector<std::string> seen;
        for (Key k : keys) {
            press(k);
            seen.push_back(focused());
        }
        return seen;
    }

    std::vector<Button*> buttons;
    KeyFocus* focus = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(Focus, TheFirstKeyShowsItThenTabAndArrowsWalkInReadingOrderAndEnterClicks) {
    EXPECT_EQ(focused(), "");
    using V = std::vector<std::string>;
    EXPECT_EQ(walk({Key::Down}), V{"left"});  // shows only, on the first in reading order
    EXPECT_EQ(walk({Key::Tab, Key::Tab, Key::Tab, Key::Tab}), (V{"middle", "right", "below", "left"}));
    // an arrow looks over the whole half of the screen that way: Left from below leads up to the left one
    EXPECT_EQ(walk({Key::BackTab, Key::Left, Key::Down, Key::Up, Key::Up}), (V{"below", "left", "below", "middle", "middle"}));
    EXPECT_EQ(walk({Key::Right, Key::Right}), (V{"right", "right"}));
    EXPECT_TRUE(clicked.empty());
    press(Key::Enter);
    EXPECT_EQ(clicked, V{"right"});
    EXPECT_FLOAT_EQ(buttons[2]->sceneObject()->localScale().x, 1.f);  // a click leaves no pressed look behind
}

TEST_F(Focus, ThePointerHidesItAndTheNextKeyShowsItWhereItStood) {
    walk({Key::Tab, Key::Tab, Key::Tab});
    ASSERT_EQ(focused(), "right");
    engine.input().pointerMove(0, {5, 5});
    engine.tick(0.016f);
    EXPECT_EQ(focused(), "");
    press(Key::Enter);  // shows it again, clicks nothing
    EXPECT_EQ(focused(), "right");
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Focus, ItSkipsControlsThatTakeNoPressOrAreOffTheWindowAndNeverReachesOneUnderAPanel) {
    buttons[1]->setInteractable(false);
    button("slidAway", {-1500, 600, 0});  // a screen slid off the window: no pointer can press it
    EXPECT_EQ(walk({Key::Tab, Key::Tab, Key::Tab}), (std::vector<std::string>{"left", "right", "below"}));

    // A panel over the whole canvas, its backdrop taking presses, with a button of its own.
    SceneObject* panel = uiObject("panel", {}, {1080, 1920});
    panel->add<Image>();
    button("panelOk", {0, 0, 0}, panel);
    EXPECT_EQ(focused(), "");  // where it stood is under the panel now
    using V = std::vector<std::string>;
    EXPECT_EQ(walk({Key::Tab, Key::Tab, Key::Up, Key::BackTab}), (V{"panelOk", "panelOk", "panelOk", "panelOk"}));
    press(Key::Enter);
    EXPECT_EQ(clicked, V{"panelOk"});

    engine.holdPresses(true);  // a screen change: nothing on the scenes takes a press
    EXPECT_TRUE(reachableSpots(engine).empty());
    engine.holdPresses(false);
    engine.destroyNow(panel);
    EXPECT_EQ(walk({Key::Tab, Key::Tab}), (V{"left", "right"}));
}

TEST_F(Focus, WithAScopeItStaysInThePanelThatTakesInputAndOnPersistentObjects) {
    // A small panel that leaves the buttons around it pressable, as a card over part of the screen does.
    SceneObject* panel = uiObject("card", {0, 150, 0}, {500, 400});
    panel->add<Image>();
    button("cardYes", {-120, 150, 0}, panel);
    button("cardNo", {120, 150, 0}, panel);
    const SceneObject* scope = panel;
    focus->setScope([&scope] { return scope; });
    using V = std::vector<std::string>;
    EXPECT_EQ(walk({Key::Tab, Key::Tab, Key::Tab, Key::Up, Key::Down}), (V{"cardYes", "cardNo", "cardYes", "cardYes", "cardYes"}));

    SceneObject* overlay = engine.createPersistent("overlay");  // a persistent screen's control counts too
    overlay->add<Canvas>();
    button("overlayClose", {400, -800, 0}, overlay);
    EXPECT_EQ(walk({Key::Tab, Key::Tab}), (V{"cardNo", "overlayClose"}));

    panel->setActive(false);  // the card is closed
    scope = nullptr;
    EXPECT_EQ(walk({Key::Tab, Key::Tab}), (V{"left", "middle"}));
}
}  // namespace
