// 2D physics on Box2D: a world component stepped on the engine's fixed step, and bodies that drive their objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;

// The world of the bodies on its object and below it. Every physics step (fixed 0.02 s) it moves the
// bodies and writes their positions and rotations back to their objects. With walls, static edges run
// along the sides of the visible canvas rectangle around the world's object, so bodies stay on screen.
// World units are canvas units; Box2D works in metres of kUnitsPerMetre units.
class Physics2D : public ComponentOf<Physics2D> {
public:
    static constexpr const char* kTypeName = "Physics2D";
    static constexpr float kUnitsPerMetre = 100;

    Vec2 gravity{0, 0};  // world units per second squared
    bool walls = false;

    Physics2D();
    Physics2D(const Physics2D& other);
    ~Physics2D() override;

    void awake() override;
    void fixedUpdate() override;

    // The world of the nearest Physics2D on the object or an ancestor; nullptr when there is none.
    static Physics2D* of(const GameObject* object);
    b2World& world() { return *world_; }

private:
    friend class Rigidbody2D;
    void addWalls();
    std::unique_ptr<b2World> world_;
    std::vector<Handle<Rigidbody2D>> bodies_;
};

// A dynamic box body for its object, sized by its sprite (or `size` when set), in the world of the nearest
// Physics2D above it. Forces are in world units (mass is per square metre of the box).
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    static constexpr const char* kTypeName = "Rigidbody2D";

    Vec2 size;                 // the box in world units; zero: the sprite's rendered bounds
    float density = 1;
    float friction = 0.3f;
    float restitution = 0.4f;  // bounciness off walls and other bodies
    float linearDamping = 1.5f;
    float angularDamping = 1.5f;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    void start() override;
    void onDestroy() override;

    // Adds a continuous force (world units) at the body's centre for the next physics step.
    void addForce(Vec2 force);
    // The body's centre in world units (the object's position when there is no body yet).
    Vec2 position() const;
    Vec2 velocity() const;
    bool hasBody() const { return body_ != nullptr; }

private:
    friend class Physics2D;
    void writeBack();
    b2Body* body_ = nullptr;
    Handle<Physics2D> world_;
    Vec2 centreOffset_;  // from the object's position to the box's centre, unrotated
};

}  // namespace engine
