// Box2D bodies stepped with the engine's fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
// Runs a Box2D simulation beside the scene and copies its results into scene objects. PhysicsWorld
// prepares gravity and walls in onCreated; PhysicsBody joins the nearest live world in
// onFirstFrame, and each onPhysicsStep then advances the simulation and writes the bodies' places
// back. Scene coordinates pass through toMetres on the way in and toUnits on the way out, and
// angles are degrees outside and radians inside.
constexpr float kDegreesPerRadian = 57.2957795f;
b2Vec2 toMetres(Vec2 v) { return {v.x / PhysicsWorld::kUnitsPerMetre, v.y / PhysicsWorld::kUnitsPerMetre}; }
Vec2 toUnits(const b2Vec2& v) { return {v.x * PhysicsWorld::kUnitsPerMetre, v.y * PhysicsWorld::kUnitsPerMetre}; }
}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2{0, 0})) {}
// A copy gets a world of its own; bodies join it when they start.
PhysicsWorld::PhysicsWorld(const PhysicsWorld& other)
    : ComponentOf(other), gravity(other.gravity), walls(other.walls), world_(std::make_unique<b2World>(b2Vec2{0, 0})) {}
PhysicsWorld::~PhysicsWorld() {
    // The bodies are freed along with world_, so a PhysicsBody that outlives this world must lose
    // its pointer now.
    for (auto& b : bodies_)
        if (b) b->body_ = nullptr;  // the world takes its bodies with it
}

void PhysicsWorld::onCreated() {
    // The constructor made the world without gravity; the field takes effect here, 981 units per
    // second squared becoming 9.81 metres.
    world_->SetGravity(toMetres(gravity));
    if (walls) addWalls();
}

void PhysicsWorld::addWalls() {
    const Vec2 canvas = canvasSize(Canvas::kDefaultReference, screen::size());
    const Vec3 centre = sceneObject()->worldPosition();
    b2BodyDef def;
    def.position = toMetres({centre.x, centre.y});
    // A b2BodyDef is static by default, so gravity and collisions leave the border in place.
    b2Body* border = world_->CreateBody(&def);
    const b2Vec2 half = toMetres({canvas.x / 2, canvas.y / 2});
    const b2Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2ChainShape chain;
    chain.CreateLoop(corners, 4);
    border->CreateFixture(&chain, 0);
}

PhysicsWorld* PhysicsWorld::of(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (auto* p = o->get<PhysicsWorld>(); p && p->isLive()) return p;
    return nullptr;
}

void PhysicsWorld::onPhysicsStep() {
    world_->Step(Engine::current().clock().physicsStep, 8, 3);
    std::erase_if(bodies_, [](const Handle<PhysicsBody>& b) { return !b; });
    for (auto& b : bodies_) b->writeBack();
    // After onDestroyed a handle may still be set while body_ is null, hence the test before
    // IsAwake.
    if (std::any_of(bodies_.begin(), bodies_.end(), [](const Handle<PhysicsBody>& b) { return b->body_ && b->body_->IsAwake(); }))
        Engine::current().keepAnimating();  // resting bodies fall asleep, and the frames can stop
}

PhysicsBody::PhysicsBody(const PhysicsBody& other)
    : ComponentOf(other),
      size(other.size),
      density(other.density),
      friction(other.friction),
      restitution(other.restitution),
      linearDamping(other.linearDamping),
      angularDamping(other.angularDamping) {}

PhysicsBody::~PhysicsBody() { onDestroyed(); }

void PhysicsBody::onFirstFrame() {
    PhysicsWorld* physics = PhysicsWorld::of(sceneObject());
    // A repeated call must not create a second body, as the first would then stay in the world
    // with no owner.
    if (!physics || body_) return;
    Vec2 box = size;
    if (box.x <= 0 || box.y <= 0) {
        const auto* sprite = sceneObject()->get<Sprite>();
        const Rect r = sprite ? sprite->renderedBounds() : Rect{};
        const Vec3 at = sceneObject()->worldPosition();
        box = {r.w, r.h};
        // This is measured from the object's position to the middle of the bounds: an object at
        // (0, 0) with bounds x -10, y 0, w 60, h 80 gets (20, 40).
        centreOffset_ = {r.x + r.w / 2 - at.x, r.y + r.h / 2 - at.y};
    }
    if (box.x <= 0 || box.y <= 0) return;
    const Vec3 at = sceneObject()->worldPosition();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres({at.x + centreOffset_.x, at.y + centreOffset_.y});
    def.angle = sceneObject()->worldRotation() / kDegreesPerRadian;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    body_ = physics->world().CreateBody(&def);
    b2PolygonShape shape;
    const b2Vec2 half = toMetres({box.x / 2, box.y / 2});
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    // Box2D derives the mass from area in metres: a 200 by 100 unit box of density 1 has mass 2.
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    body_->CreateFixture(&fixture);
    // Both links are needed: onDestroyed reaches the world through world_, and the world finds the
    // bodies to write back through bodies_.
    world_ = physics;
    physics->bodies_.emplace_back(this);
}

void PhysicsBody::onDestroyed() {
    // Box2D forbids destroying a body while its world is stepping, so this must not be reached
    // from a contact callback.
    if (body_ && world_) world_->world().DestroyBody(body_);
    body_ = nullptr;
}

void PhysicsBody::addForce(Vec2 force) {
    // The last argument wakes a sleeping body, which would otherwise ignore the force. Step clears
    // forces when it ends, so a lasting push needs a call for each step.
    if (body_) body_->ApplyForceToCenter(toMetres(force), true);
}

Vec2 PhysicsBody::position() const {
    if (body_) return toUnits(body_->GetPosition());
    const Vec3 at = sceneObject()->worldPosition();
    return {at.x + centreOffset_.x, at.y + centreOffset_.y};
}

Vec2 PhysicsBody::velocity() const { return body_ ? toUnits(body_->GetLinearVelocity()) : Vec2{}; }

void PhysicsBody::writeBack() {
    if (!body_) return;
    // The object sits at the box's centre less the offset, turned with the body.
    const float angle = body_->GetAngle();
    const Vec2 c = toUnits(body_->GetPosition());
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The offset was stored unrotated, so it is turned by the body's angle before being
    // subtracted; without this an off-centre sprite would drift from its box as it spins.
    const Vec2 offset{centreOffset_.x * cs - centreOffset_.y * sn, centreOffset_.x * sn + centreOffset_.y * cs};
    sceneObject()->setWorldPosition({c.x - offset.x, c.y - offset.y, sceneObject()->worldPosition().z});
    sceneObject()->setWorldRotation(angle * kDegreesPerRadian);
}

}  // namespace engine
