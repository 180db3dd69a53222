// The visual effects: the camera shake, the pulsing sprite, the touch push on physics bodies, the random
// background choosers, and a particle burst.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"
#include "util/BGSelect.h"
#include "util/CameraManager.h"
#include "util/Explosion.h"
#include "util/flashRed.h"

using engine::Vec2;
using engine::Vec3;

class Effects : public ::testing::Test {
protected:
    void frames(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    engine::Engine engine;
};

TEST_F(Effects, AShakeWandersWithinItsShrinkingReachAndEndsExactlyAtRest) {
    engine::SceneObject* camera = engine.create("Back_UI_Cam");
    camera->setLocalPosition({5, -3, 0});
    auto* shaker = camera->add<CameraManager>();
    shaker->amountScale = 10;
    shaker->startShake(1, 1);
    float farthest = 0;
    for (int i = 0; i < 70; ++i) {
        const float reach = (camera->localPosition() - Vec3{5, -3, 0}).length();
        farthest = std::max(farthest, reach);
        // The reach shrinks linearly to nothing over the second; two frames of slack for where the routine's
        // first step and the frame's time fall.
        EXPECT_LE(reach, 10 * std::max(0.f, 1 - (i - 2) / 60.f) + 1e-3f) << i;
        frames(1);
    }
    EXPECT_GT(farthest, 2);  // it did move
    EXPECT_EQ(camera->localPosition(), (Vec3{5, -3, 0}));
}

TEST_F(Effects, ThePulseBouncesBetweenItsBounds) {
    engine::SceneObject* glow = engine.create("glow");
    auto* sprite = glow->add<engine::Sprite>();
    sprite->color.a = 0.5f;
    glow->add<flashRed>();
    float low = 1, high = 0;
    for (int i = 0; i < 200; ++i) {
        engine.tick(0.02f);  // one physics step a frame
        low = std::min(low, sprite->color.a);
        high = std::max(high, sprite->color.a);
    }
    EXPECT_NEAR(low, 0.3f, 0.011f);
    EXPECT_NEAR(high, 0.7f, 0.011f);
}

TEST(ExplosionForce, FallsOffToNothingAtItsRadiusAndIsNothingOnTheBody) {
    struct Case {
        Vec2 body, touch;
        Vec2 force;
    };
    const Case cases[] = {
        {{100, 0}, {0, 0}, {500, 0}},    // half the radius away: half the force, away from the touch
        {{0, -150}, {0, 0}, {0, -250}},  // three quarters out: a quarter
        {{200, 0}, {0, 0}, {0, 0}},      // at the radius
        {{300, 0}, {0, 0}, {0, 0}},      // beyond
        {{40, 40}, {40, 40}, {0, 0}},    // on the body: no direction, no push
    };
    for (const Case& c : cases) {
        const Vec2 f = Explosion::ExplosionForce(c.body, 1000, c.touch, 200);
        EXPECT_NEAR(f.x, c.force.x, 1e-3) << c.body.x << "," << c.body.y;
        EXPECT_NEAR(f.y, c.force.y, 1e-3) << c.body.x << "," << c.body.y;
    }
}

TEST_F(Effects, ATouchPushesABodyAwayAndTheWorldMovesItsObject) {
    engine::SceneObject* world = engine.create("world");
    world->add<engine::PhysicsWorld>();
    engine::SceneObject* block = engine.create("block", world);
    block->setLocalPosition({100, 0, 0});
    auto* body = block->add<engine::PhysicsBody>();
    body->size = {80, 40};
    frames(2);
    ASSERT_TRUE(body->hasBody());
    for (int i = 0; i < 10; ++i) {
        Explosion::AddExplosionForce(body, 20000, {0, 0}, 400);
        engine.tick(0.02f);
    }
    EXPECT_GT(body->velocity().x, 0);
    EXPECT_GT(block->worldPosition().x, 100);
    EXPECT_NEAR(block->worldPosition().y, 0, 1e-2);
}

TEST_F(Effects, TheBackgroundChooserShowsExactlyOneOfItsFive) {
    engine::SceneObject* parent = engine.create("backdrops");
    auto* chooser = engine.create("bgSelect", parent)->add<BGSelect>();
    engine::Handle<engine::SceneObject>* levels[] = {&chooser->Level_0, &chooser->Level_1, &chooser->Level_2, &chooser->Level_3,
                                                     &chooser->Level_4};
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(engine.create("Level_" + std::to_string(i), parent));
        *levels[i] = objects.back();
    }
    chooser->Level = {"a", "b", "c", "d", "e"};  // templates that do not exist: nothing is made, the choice stands
    for (unsigned seed = 1; seed <= 8; ++seed) {
        chooser->seed = seed;
        chooser->BgSelect();
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(), [](auto* o) { return o->activeFlag(); }), 1) << seed;
    }
}

TEST_F(Effects, ABurstStartsEachTimeTheObjectIsShownAndDiesOut) {
    engine::SceneObject* sparks = engine.create("sparks");
    sparks->setActive(false);
    auto* particles = sparks->add<engine::ParticleBurst>();
    particles->lifetime = 0.5f;
    EXPECT_FALSE(particles->playing());
    sparks->setActive(true);
    EXPECT_TRUE(particles->playing());
    const auto spread = particles->drawnRect();
    frames(10);
    ASSERT_TRUE(particles->drawnRect());
    EXPECT_GT(particles->drawnRect()->w, spread ? spread->w : 0);  // thrown outwards
    frames(30);
    EXPECT_FALSE(particles->playing());
}

// While an effect moves, the main loop may not wait for input between frames (the engine's idle time is 0); once
// it has stopped (the burst died out, the body fell asleep at rest) it may.
TEST_F(Effects, MovingEffectsKeepTheFramesComingUntilTheyStop) {
    engine::SceneObject* sparks = engine.create("sparks");
    sparks->add<engine::ParticleBurst>()->lifetime = 0.5f;
    frames(5);
    EXPECT_EQ(engine.idleSeconds(), 0) << "a burst";
    frames(40);
    EXPECT_TRUE(std::isinf(engine.idleSeconds())) << "the burst is over";

    engine::SceneObject* world = engine.create("world");
    world->add<engine::PhysicsWorld>();
    auto* body = engine.create("block", world)->add<engine::PhysicsBody>();
    body->size = {80, 40};
    frames(2);
    Explosion::AddExplosionForce(body, 20000, {-50, 0}, 400);
    frames(3);
    EXPECT_EQ(engine.idleSeconds(), 0) << "a pushed body";
    frames(600);  // ten seconds: the body slows down and sleeps
    EXPECT_TRUE(std::isinf(engine.idleSeconds())) << "the body at rest";

    engine.create("glow")->add<engine::Sprite>()->sceneObject()->add<flashRed>();
    frames(3);
    EXPECT_EQ(engine.idleSeconds(), 0) << "a pulse";
}
