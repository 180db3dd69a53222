// SDL events become one pointer gesture each: touches are not doubled by SDL's mouse emulation.
#include <gtest/gtest.h>

#include "app/EventPump.h"
#include "engine/runtime/Log.h"

namespace {
SDL_Event mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event keyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}
}  // namespace

class Pump : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setQuiet(true); }
    void TearDown() override { engine::log::setQuiet(false); }
    engine::Engine engine;
    engine::Window window{engine::WindowOptions{540, 960, "test", true}};
    app::EventPump pump{window, engine};
};

TEST_F(Pump, ATouchIsOneGestureAndItsEmulatedMouseEventsAreDropped) {
    pump.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 270, 240));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().pointerWentDown());
    ASSERT_EQ(engine.input().touches().size(), 1u);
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
    pump.handle(keyDown(SDLK_AC_BACK));
    engine.input().beginFrame(0.016f);
    EXPECT_TRUE(engine.input().keyWentDown(engine::Key::Back));
}
