// Lifecycle order, destroy timing, handles, copying and find.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Recorder.h"
#include "engine/runtime/Log.h"

using namespace engine;

// Drives the engine by hand and checks what its objects and components go through: the order of
// their steps, when destruction takes hold, what a copy carries over, how lookup and parenting
// behave, and how posted tasks reach a frame. Recorder components append "name.step" lines to the
// one global journal, and the tests compare it whole, so an extra or reordered step fails them.
// SetUp empties that journal because it outlives each test's own engine. Several tests clear it
// again midway, so that a comparison covers a single stage.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(Lifecycle, StepsRunInOrderAndObjectsCreatedDuringAFrameStartNextFrame) {
    SceneObject* a = engine.create("a");
    // The counter lets a create b in its first frame only; without it every tick would add another
    // b and the second comparison would fail.
    addRecorder(a)->onEveryFrame = [&](Recorder& r) {
        if (r.value++ == 0) addRecorder(engine.create("b"));
    };
    EXPECT_EQ(journal, (std::vector<std::string>{"a.created", "a.enabled"}));
    journal.clear();
    engine.tick(0.02f);
    // b is created during a's every-frame step: created and enabled at once, first frame on the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.firstFrame", "a.physics", "a.frame", "b.created", "b.enabled"}));
    journal.clear();
    engine.tick(0.01f);  // less than a physics step: no fixed step this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"b.firstFrame", "a.frame", "b.frame"}));
}

// The created step waits until the object is first active together with its ancestors and then
// runs once: the second activation brings enabled alone.
TEST_F(Lifecycle, InactiveObjectsWaitToBeCreatedAndToggleEnableDisable) {
    SceneObject* parent = engine.create("parent");
    parent->setActive(false);
    SceneObject* child = engine.create("child", parent);
    addRecorder(child);
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.created", "child.enabled", "child.disabled", "child.enabled"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
    SceneObject* a = engine.create("a");
    SceneObject* child = engine.create("kid", a);
    addRecorder(child);
    Handle<SceneObject> ha(a), hkid(child);
    // The frame is opened and closed by hand so that the state between a destroy call and the end
    // of the frame can be looked at.
    engine.beginFrame(0.016f);
    // Drops the kid's start-up lines, leaving only what destruction adds.
    journal.clear();
    engine.destroy(a);
    EXPECT_TRUE(ha);  // still there until the end of the frame
    EXPECT_EQ(engine.find("kid"), child);
    engine.endFrame();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hkid);
    EXPECT_EQ(journal, (std::vector<std::string>{"kid.disabled", "kid.destroyed"}));

    SceneObject* b = engine.create("b");
    Handle<SceneObject> hb(b);
    engine.destroyNow(b);
    EXPECT_FALSE(hb);
    EXPECT_EQ(engine.find("b"), nullptr);
}

TEST_F(Lifecycle, CopyTakesTheSubtreeWithComponentValuesAndGetsALifeOfItsOwn) {
    SceneObject* original = engine.create("block");
    original->setLocalScale({2, 3, 1});
    addRecorder(original)->value = 42;
    SceneObject* inner = engine.create("inner", original);
    inner->setLocalPosition({1, 0, 0});
    inner->setActive(false);
    SceneObject* holder = engine.create("holder");
    holder->setLocalPosition({10, 0, 0});

    SceneObject* copy = engine.copyObject(*original, holder);
    EXPECT_EQ(copy->name, "block");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->localScale(), (Vec3{2, 3, 1}));
    ASSERT_NE(copy->get<Recorder>(), nullptr);
    EXPECT_EQ(copy->get<Recorder>()->value, 42);
    ASSERT_NE(copy->findChild("inner"), nullptr);
    EXPECT_EQ(copy->findChild("inner")->name, "inner");  // children keep their names
    EXPECT_FALSE(copy->findChild("inner")->activeFlag());
    EXPECT_EQ(copy->findChild("inner")->worldPosition(), (Vec3{12, 0, 0}));  // 10 + 2 * 1

    // Destroying the copy must leave the original's component and its value untouched, which shows
    // that the two share no component.
    engine.destroyNow(copy);
    EXPECT_NE(original->get<Recorder>(), nullptr);
    EXPECT_EQ(original->get<Recorder>()->value, 42);
}

TEST_F(Lifecycle, FindSeesOnlyActiveObjectsAndFindChildSeesAll) {
    SceneObject* panel = engine.create("panel");
    SceneObject* hidden = engine.create("label", panel);
    hidden->setActive(false);
    EXPECT_EQ(engine.find("label"), nullptr);
    EXPECT_EQ(panel->findChild("label"), hidden);
    // The panel goes off before the label's own flag goes on, so the next lookup fails because of
    // the ancestor alone.
    panel->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(engine.find("label"), nullptr);  // an inactive ancestor hides it too
    panel->setActive(true);
    EXPECT_EQ(engine.find("label"), hidden);
}

TEST_F(Lifecycle, WorldPositionFollowsParentsAndCanBeSet) {
    SceneObject* p = engine.create("p");
    p->setLocalPosition({5, 5, 0});
    p->setLocalScale({2, 2, 1});
    SceneObject* c = engine.create("c", p);
    c->setWorldPosition({9, 1, 0});
    // The parent's offset and scale are undone: (9 - 5) / 2 = 2 and (1 - 5) / 2 = -2.
    EXPECT_EQ(c->localPosition(), (Vec3{2, -2, 0}));
    // Unparenting without a second argument keeps the world position, so the local one has to
    // change from (2, -2) to (9, 1).
    c->setParent(nullptr);
    EXPECT_EQ(c->worldPosition(), (Vec3{9, 1, 0}));
}

namespace {
// A behaviour pointing at an object: the references a copy must carry over.
struct Pointer : ComponentOf<Pointer> {
    static constexpr const char* kTypeName = "Pointer";
    Handle<SceneObject> target;
    Handle<Recorder> recorder;
    // The map turns a reference into the copied subtree's counterpart when its target was copied
    // too, and gives back the same target when it lies outside.
    void remapReferences(const CopyMap& map) override {
        target = map(target);
        recorder = map(recorder);
    }
};
}  // namespace

TEST_F(Lifecycle, CopiedReferencesPointIntoTheCopyAndOutsideReferencesStay) {
    SceneObject* outside = engine.create("outside");
    SceneObject* original = engine.create("panel");
    SceneObject* label = engine.create("label", original);
    Recorder* r = addRecorder(label);
    auto* inner = original->add<Pointer>();
    inner->target = label;
    inner->recorder = r;
    // This pointer sits on the child, so the remapping has to reach components below the copied
    // root as well.
    auto* outer = label->add<Pointer>();
    outer->target = outside;

    SceneObject* copy = engine.copyObject(*original, nullptr);
    auto* copiedInner = copy->get<Pointer>();
    SceneObject* copiedLabel = copy->findChild("label");
    EXPECT_EQ(copiedInner->target.get(), copiedLabel);
    EXPECT_EQ(copiedInner->recorder.get(), copiedLabel->get<Recorder>());
    EXPECT_EQ(copiedLabel->get<Pointer>()->target.get(), outside);
}

TEST_F(Lifecycle, MovingUnderItselfOrADescendantIsRefusedAndTheTreeStaysWhole) {
    log::setQuiet(true);
    SceneObject* a = engine.create("a");
    SceneObject* b = engine.create("b", a);
    SceneObject* c = engine.create("c", b);
    // Both ways of moving are tried against the object itself, its child and its grandchild; each
    // must be refused with the chain a, b, c unchanged.
    for (bool keepWorld : {true, false})
        for (SceneObject* under : {a, b, c}) {
            // Emptied on every pass, so a message left by an earlier refusal cannot satisfy the
            // check.
            log::clear();
            a->setParent(under, keepWorld);
            EXPECT_TRUE(log::contains("cannot move under")) << under->name;
            EXPECT_EQ(a->parent(), nullptr);
            EXPECT_EQ(c->parent(), b);
            EXPECT_EQ(b->parent(), a);
        }
    c->setParent(a);  // an ordinary move still works
    EXPECT_EQ(c->parent(), a);
    log::setQuiet(false);
    // A root that is in no scene has index 0 and no siblings to scan.
    SceneObject detached("loose");
    EXPECT_EQ(detached.siblingIndex(), 0u);
}

TEST_F(Lifecycle, TasksPostedFromOtherThreadsRunOnTheMainThreadAtTheStartOfTheNextFrame) {
    static constexpr int kThreads = 4, kTasksEach = 500;
    // Needs no lock: the posting threads only capture a reference to it, and the tasks that append
    // to it run inside tick.
    std::vector<int> ran;  // touched by the main thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasksEach; ++i)
                engine.post([&ran, t, i, main = std::this_thread::get_id()] {
                    // The captured id is taken where the lambda is made, on the posting thread, so
                    // this checks that the task does not run on the thread that posted it.
                    EXPECT_NE(std::this_thread::get_id(), main);
                    // The number holds both thread and position: task 7 of thread 2 is 2 * 500 + 7
                    // = 1007, and 1007 / 500 gives 2 again below.
                    ran.push_back(t * kTasksEach + i);
                });
        });
    for (auto& th : threads) th.join();
    EXPECT_TRUE(ran.empty());  // nothing runs until a frame starts
    SceneObject* o = engine.create("o");
    // By the every-frame step all 2000 tasks must have run, which places them ahead of the
    // components' work in the same frame.
    addRecorder(o)->onEveryFrame = [&](Recorder&) { EXPECT_EQ(ran.size(), size_t(kThreads * kTasksEach)); };
    engine.tick(0.016f);
    ASSERT_EQ(ran.size(), size_t(kThreads * kTasksEach));
    // Each thread's tasks keep the order they were posted in.
    for (int t = 0; t < kThreads; ++t) {
        std::vector<int> mine;
        for (int v : ran)
            if (v / kTasksEach == t) mine.push_back(v);
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())) << t;
    }
}

#ifdef TAVREL_THREAD_CHECKS
TEST(LifecycleDeathTest, EngineEntryPointsStopWhenCalledFromAnotherThread) {
    // This style runs the death test in a freshly started process instead of carrying on from a
    // bare fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Engine engine;
            std::thread([] { Engine::current(); }).join();
        },
        "Engine::current was called from another thread");
}
#endif
