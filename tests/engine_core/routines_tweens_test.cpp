// Stepped routines and tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Recorder.h"

using namespace engine;

namespace {
// Feeds an engine fixed frame lengths, so that routines, tweens and the idle time can be checked
// against exact frames and values. Components hold the coroutine bodies; a test adds one to an
// object, starts its routine and then ticks the engine, which resumes it when its wait is over.
// The checks look at what was logged, moved or called back, also after the owning object is
// destroyed. The last test asks the engine between frames how long nothing needs a frame.
struct Stepper : ComponentOf<Stepper> {
    static constexpr const char* kTypeName = "Stepper";
    // Borrowed from the test and set before the routine starts, since run() writes through it
    // without a check.
    std::vector<std::string>* log = nullptr;
    // The frame count is read after each wait, so a log line tells the frame in which the routine
    // was resumed, not the one in which it began to wait.
    Routine run() {
        log->push_back("begin");
        co_await endOfFrame();
        log->push_back("end of frame " + std::to_string(Engine::current().clock().frameCount));
        co_await nextFrame();
        log->push_back("next frame " + std::to_string(Engine::current().clock().frameCount));
        co_await seconds(0.1f);
        log->push_back("after 0.1 s, frame " + std::to_string(Engine::current().clock().frameCount));
    }
};
}  // namespace

TEST(Routines, WaitForTheEndOfTheFrameTheNextFrameAndSeconds) {
    Engine engine;
    std::vector<std::string> log;
    auto* s = engine.create("s")->add<Stepper>();
    s->log = &log;
    engine.beginFrame(0.04f);  // frame 0
    s->startRoutine(s->run());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    engine.endFrame();
    // The wait of 0.1 s begins in frame 1; frames 2, 3 and 4 add 0.04 s each, and 0.12 s is the
    // first sum past 0.1 s, hence frame 4 in the log.
    for (int i = 0; i < 6; ++i) engine.tick(0.04f);  // frames 1..6
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end of frame 0", "next frame 1", "after 0.1 s, frame 4"}));
}

TEST(Routines, EndWithTheirBehaviour) {
    Engine engine;
    std::vector<std::string> log;
    SceneObject* o = engine.create("s");
    auto* s = o->add<Stepper>();
    s->log = &log;
    s->startRoutine(s->run());
    // The routine is still at its first wait here, so a resumption in the ticks below would add a
    // second log line.
    engine.destroyNow(o);
    for (int i = 0; i < 5; ++i) engine.tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Tweens, CurvesStartAtZeroEndAtOneAndHaveTheirShapes) {
    for (Ease e : {Ease::Linear, Ease::ExpoOut, Ease::BounceOut, Ease::ElasticOut}) {
        EXPECT_NEAR(easeValue(e, 0), 0, 1e-5);
        // Compared exactly, unlike the start: a tween has to land on its target without a rounding
        // error.
        EXPECT_EQ(easeValue(e, 1), 1);
    }
    EXPECT_NEAR(easeValue(Ease::Linear, 0.25f), 0.25f, 1e-6);
    EXPECT_GT(easeValue(Ease::ExpoOut, 0.25f), 0.8f);  // fast start, slow end
    float highest = 0;
    for (float t = 0; t <= 1; t += 0.01f) highest = std::max(highest, easeValue(Ease::BounceOut, t));
    EXPECT_LE(highest, 1.0001f);  // bounce never passes the target
    highest = 0;
    for (float t = 0; t <= 1; t += 0.01f) highest = std::max(highest, easeValue(Ease::ElasticOut, t));
    EXPECT_GT(highest, 1.1f);  // elastic overshoots
}

TEST(Tweens, MoveWithDelayCallsBackPerStepAndOnceAtTheEnd) {
    Engine engine;
    SceneObject* o = engine.create("o");
    o->setLocalPosition({0, 7, 0});
    int steps = 0, completions = 0;
    // No curve is chosen, and the halfway check below expects an even pace: 0.5 s of 1 s gives 5
    // of 10.
    engine.tweens().moveLocalX(o, 10, 1.0f).delay(0.5f).onStep([&](float) { ++steps; }).onComplete([&] { ++completions; });
    engine.tick(0.25f);
    engine.tick(0.25f);
    EXPECT_EQ(o->localPosition().x, 0);  // still in the delay
    engine.tick(0.5f);
    EXPECT_NEAR(o->localPosition().x, 5, 1e-4);
    EXPECT_EQ(o->localPosition().y, 7);  // one axis only
    engine.tick(0.6f);
    EXPECT_EQ(o->localPosition().x, 10);  // lands exactly
    EXPECT_EQ(completions, 1);
    // Four ticks make three steps: 0.25 s is short of the delay, while 0.5, 1.0 and 1.6 s have
    // reached its end.
    EXPECT_EQ(steps, 3);
    // One more tick would show a finished tween that still runs and completes twice.
    engine.tick(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, StopWithoutCallingBackWhenTheirObjectIsDestroyed) {
    Engine engine;
    SceneObject* o = engine.create("o");
    bool called = false;
    engine.tweens().scale(o, {0, 0, 0}, 0.2f).onComplete([&] { called = true; });
    engine.tweens().value(o, 0, 1, 0.2f).onStep([&](float) { called = true; });
    engine.destroyNow(o);
    // Longer than both tweens' 0.2 s, so a surviving one would have stepped and completed by now.
    engine.tick(0.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tweens, ValueTweenPassesTheValue) {
    Engine engine;
    std::vector<float> seen;
    // With a null owner the tween is tied to no object and runs on the engine's ticks alone.
    engine.tweens().value(nullptr, 1, 0, 1.0f).onStep([&](float v) { seen.push_back(v); });
    engine.tick(0.5f);
    engine.tick(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.f}));
}

namespace {
struct Waiter : ComponentOf<Waiter> {
    static constexpr const char* kTypeName = "Waiter";
    Routine wait(float s) { co_await seconds(s); }
    // Never finishes by itself, so after every resumption it waits for a frame again.
    Routine everyFrame() {
        for (;;) co_await nextFrame();
    }
};
}  // namespace

// How long the main loop may wait for input: not at all while something moves or a routine waits for a frame,
// until the next timed routine (in real seconds, through the time scale), for ever when nothing waits.
TEST(Idle, TheEngineSaysHowLongNothingNeedsAFrame) {
    constexpr float kForever = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::function<void(Engine&, Waiter&)> setUp;
        float idle;
    } cases[] = {
        {"nothing waits", [](Engine&, Waiter&) {}, kForever},
        {"a routine waits 2 s", [](Engine&, Waiter& w) { w.startRoutine(w.wait(2)); }, 2},
        {"at half speed",
         [](Engine& e, Waiter& w) {
             // Two scene seconds at half speed take 2 / 0.5 = 4 real seconds.
             e.clock().speed = 0.5f;
             w.startRoutine(w.wait(2));
         },
         4},
        {"time stopped",
         [](Engine& e, Waiter& w) {
             e.clock().speed = 0;
             w.startRoutine(w.wait(2));
         },
         kForever},
        {"a routine waits for the next frame", [](Engine&, Waiter& w) { w.startRoutine(w.everyFrame()); }, 0},
        {"a tween runs", [](Engine& e, Waiter& w) { e.tweens().moveLocalX(w.sceneObject(), 1, 1); }, 0},
        {"a task is posted", [](Engine& e, Waiter&) { e.post([] {}); }, 0},
        {"a scene load is pending", [](Engine& e, Waiter&) { e.loadSceneBeside("other"); }, 0},
        {"an effect animates", [](Engine& e, Waiter&) { e.keepAnimating(); }, 0},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so that no routine, tween or clock speed carries over to the
        // next.
        Engine engine;
        auto* w = engine.create("w")->add<Waiter>();
        engine.tick(0.02f);
        c.setUp(engine, *w);  // between frames, where the main loop asks
        // Infinity minus infinity is not a number, so the endless cases are checked apart from the
        // comparison within a tolerance.
        if (std::isinf(c.idle)) {
            EXPECT_TRUE(std::isinf(engine.idleSeconds())) << c.name;
        } else {
            EXPECT_NEAR(engine.idleSeconds(), c.idle, 0.001f) << c.name;
        }
    }
}
