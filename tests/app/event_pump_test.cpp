// SDL events become one pointer gesture each: touches are not doubled by SDL's mouse emulation.
#include <gtest/gtest.h>

#include "app/EventPump.h"
#include "engine/runtime/Log.h"

namespace {
// A left-button event in window pixels. `which` tells a real mouse from SDL's emulation of a
// touch, which carries SDL_TOUCH_MOUSEID.
SDL_Event mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, where mouse events give pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}
SDL_Event button(Uint8 b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = b;
    return e;
}
}  // namespace

class Pump : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setQuiet(true); }
    void TearDown() override { engine::log::setQuiet(false); }
    // The pump is built from the window and the engine, so both are declared before it and outlive
    // it.
    engine::Engine engine;
    engine::Window window{engine::WindowOptions{540, 960, "test", true}};
    app::EventPump pump{window, engine};
};

TEST_F(Pump, ATouchIsOneGestureAndItsEmulatedMouseEventsAreDropped) {
    pump.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // The emulated press lands on the finger's own spot; if it were taken too, the touch count
    // below would not be one.
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().pointerWentDown());
    ASSERT_EQ(engine.input().touches().size(), 1u);
    // The fractions scaled to the 540 by 960 window: 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(engine.input().pointerPosition(), (engine::Vec2{270, 240}));

    pump.handle(mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 270, 240));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().pointerHeld());  // only the finger's own release ends the gesture
    pump.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().pointerWentUp());
}

TEST_F(Pump, TheMouseIsAPointerAndEscapeIsTheBackKey) {
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 200));
    pump.handle(keyDown(SDLK_ESCAPE));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().pointerWentDown());
    EXPECT_EQ(engine.input().pointerPosition(), (engine::Vec2{100, 200}));
    EXPECT_TRUE(engine.input().keyWentDown(engine::Key::Back));
    // No key release is sent between the two presses, so this one has to count as new in its own
    // frame.
    pump.handle(keyDown(SDLK_AC_BACK));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().keyWentDown(engine::Key::Back));
}

TEST_F(Pump, TheKeyboardAndAGameControllersButtonsGiveTheFocusKeys) {
    const struct {
        const char* name;
        SDL_Event event;
        std::vector<engine::Key> keys;
    } cases[] = {
        {"Tab", keyDown(SDLK_TAB), {engine::Key::Tab}},
        {"Shift+Tab", keyDown(SDLK_TAB, KMOD_LSHIFT), {engine::Key::BackTab}},
        {"arrows", keyDown(SDLK_UP), {engine::Key::Up}},
        {"keypad Enter", keyDown(SDLK_KP_ENTER), {engine::Key::Enter}},
        {"D-pad", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {engine::Key::Left}},
        {"A", button(SDL_CONTROLLER_BUTTON_A), {engine::Key::Enter}},
        {"B", button(SDL_CONTROLLER_BUTTON_B), {engine::Key::Back}},
        {"right shoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), {engine::Key::Tab}},
        {"left shoulder", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {engine::Key::BackTab}},
        {"a button of no key", button(SDL_CONTROLLER_BUTTON_Y), {}},
    };
    // The cases share one engine, and whole key lists are compared: Shift+Tab must give BackTab
    // without Tab, and the last case also shows that the left shoulder's key did not linger into
    // the next frame.
    for (const auto& c : cases) {
        pump.handle(c.event);
        engine.input().beginFrame(0.016f);
        EXPECT_EQ(engine.input().keysDown(), c.keys) << c.name;
    }
}

TEST(Controllers, AControllerPluggedInIsOpenedItsButtonsPlayAndItIsClosedWhenItLeaves) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the test's window never has the input focus
    engine::Engine engine;
    engine::Window window{engine::WindowOptions{540, 960, "test", true}};
    app::EventPump pump{window, engine, true};
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The device index can shift as controllers come and go; the instance id stays with this one,
    // so it still serves for the lookup after the detach.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // Attaching queued an SDL event, and this pump must handle it before the lookup:
    // SDL_JoystickFromInstanceID finds only joysticks that are open.
    pump.pump();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr) << "the controller was not opened";
    // A virtual button's new state becomes an event only when SDL next updates its joysticks,
    // which happens as the following pump collects events.
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1), 0) << SDL_GetError();
    pump.pump();
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().keyWentDown(engine::Key::Enter));

    SDL_JoystickDetachVirtual(device);
    pump.pump();
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr);  // closed: no handle of it is left open
}
