// 2D physics on Box2D: a world component stepped on the engine's fixed step, and bodies that drive their objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

class b2World;
class b2Body;

namespace engine {

class PhysicsBody;

// The world of the bodies on its object and below it. Every physics step (fixed 0.02 s) it moves the
// bodies and writes their positions and rotations back to their objects. With walls, static edges run
// along the sides of the visible canvas rectangle around the world's object, so bodies stay on screen.
// World units are canvas units; Box2D works in metres of kUnitsPerMetre units.
class PhysicsWorld : public ComponentOf<PhysicsWorld> {
public:
    static constexpr const char* kTypeName = "PhysicsWorld";
    static constexpr float kUnitsPerMetre = 100;

    Vec2 gravity{0, 0};  // world units per second squared
    bool walls = false;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld& other);
    ~PhysicsWorld() override;

    void onCreated() override;
    void onPhysicsStep() override;

    // The world of the nearest PhysicsWorld on the object or an ancestor; nullptr when there is none.
    static PhysicsWorld* of(const SceneObject* object);
    b2World& world() { return *world_; }

private:
    friend class PhysicsBody;
    void addWalls();
    std::unique_ptr<b2World> world_;
    std::vector<Handle<PhysicsBody>> bodies_;
};

// A dynamic box body for its object, sized by its sprite (or `size` when set), in the world of the nearest
// PhysicsWorld above it. Forces are in world units (mass is per square metre of the box).
class PhysicsBody : public ComponentOf<PhysicsBody> {
public:
    static constexpr const char* kTypeName = "PhysicsBody";

    Vec2 size;  // the box in world units; zero: the sprite's rendered bounds
    float density = 1;
    float friction = 0.3f;
    float restitution = 0.4f;  // bounciness off walls and other bodies
    float linearDamping = 1.5f;
    float angularDamping = 1.5f;

    PhysicsBody() = default;
    PhysicsBody(const PhysicsBody& other);
    ~PhysicsBody() override;

    void onFirstFrame() override;
    void onDestroyed() override;

    // Adds a continuous force (world units) at the body's centre for the next physics step.
    void addForce(Vec2 force);
    // The body's centre in world units (the object's position when there is no body yet).
    Vec2 position() const;
    Vec2 velocity() const;
    bool hasBody() const { return body_ != nullptr; }

private:
    friend class PhysicsWorld;
    void writeBack();
    b2Body* body_ = nullptr;
    Handle<PhysicsWorld> world_;
    Vec2 centreOffset_;  // from the object's position to the box's centre, unrotated
};

}  // namespace engine
