// A physics body pushed away from every new touch, strongest at the touch and nothing beyond a radius.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

class Explosion : public engine::ComponentOf<Explosion> {
public:
    static constexpr const char* kTypeName = "Explosion";

    float Power = 10;    // push strength (scene setting)
    float Radius = 400;  // reach of the push in world units (scene setting)

    // On the physics step of a frame in which the first touch began: pushes the body on this object away
    // from the touch's world point (through the main camera).
    void onPhysicsStep() override;

    // The force that pushes a body at bodyPosition away from a point: along the direction from the point,
    // expForce * (1 - distance / expRadius), nothing at or beyond the radius and nothing on the point itself.
    static engine::Vec2 ExplosionForce(engine::Vec2 bodyPosition, float expForce, engine::Vec2 expPosition, float expRadius);
    // Adds that force to the body.
    static void AddExplosionForce(engine::PhysicsBody* body, float expForce, engine::Vec2 expPosition, float expRadius);

private:
    long pushedFrame_ = -1;  // the frame whose touch has pushed already (a frame may hold several physics steps)
};
