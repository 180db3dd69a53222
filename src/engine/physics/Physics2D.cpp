// Box2D bodies stepped with the engine's fixed step.
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// Simulates boxes in Box2D and moves game objects to match. A Physics2D owns a b2World and sets
// its gravity and optional walls in awake; a Rigidbody2D then looks that world up in start,
// creates its body there and adds itself to bodies_. From then on fixedUpdate steps the world and
// calls writeBack on the listed bodies. The two sides hold handles to each other, so either can go
// first: the world's destructor clears body_, and onDestroy removes the body from a world that
// still exists.
constexpr float kDegreesPerRadian = 57.2957795f;
b2Vec2 toMetres(Vec2 v) { return {v.x / Physics2D::kUnitsPerMetre, v.y / Physics2D::kUnitsPerMetre}; }
Vec2 toUnits(const b2Vec2& v) { return {v.x * Physics2D::kUnitsPerMetre, v.y * Physics2D::kUnitsPerMetre}; }
}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2{0, 0})) {}
// A copy gets a world of its own; bodies join it when they start.
Physics2D::Physics2D(const Physics2D& other)
    : ComponentOf(other), gravity(other.gravity), walls(other.walls), world_(std::make_unique<b2World>(b2Vec2{0, 0})) {}
Physics2D::~Physics2D() {
    // Clearing body_ keeps a surviving Rigidbody2D from reading or destroying a freed b2Body.
    for (auto& b : bodies_)
        if (b) b->body_ = nullptr;  // the world takes its bodies with it
}

void Physics2D::awake() {
    world_->SetGravity(toMetres(gravity));
    if (walls) addWalls();
}

void Physics2D::addWalls() {
    const Vec2 canvas = canvasSize(Canvas::kDefaultReference, screen::size());
    const Vec3 centre = gameObject()->worldPosition();
    b2BodyDef def;
    def.position = toMetres({centre.x, centre.y});
    b2Body* walls = world_->CreateBody(&def);
    const b2Vec2 half = toMetres({canvas.x / 2, canvas.y / 2});
    // Corners are relative to the wall body, which sits at the object's position: an 800 by 600
    // canvas gives x of ±4 and y of ±3 metres.
    const b2Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2ChainShape chain;
    chain.CreateLoop(corners, 4);
    walls->CreateFixture(&chain, 0);
}

// The search starts at the object itself and passes over a Physics2D that is not active and
// enabled, so one higher up can still answer.
Physics2D* Physics2D::of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (auto* p = o->get<Physics2D>(); p && p->isActiveAndEnabled()) return p;
    return nullptr;
}

void Physics2D::fixedUpdate() {
    world_->Step(Engine::current().time().fixedDeltaTime, 8, 3);
    // Empty handles go first, because the loops below dereference each one.
    std::erase_if(bodies_, [](const Handle<Rigidbody2D>& b) { return !b; });
    for (auto& b : bodies_) b->writeBack();
    if (std::any_of(bodies_.begin(), bodies_.end(), [](const Handle<Rigidbody2D>& b) { return b->body_ && b->body_->IsAwake(); }))
        Engine::current().keepAnimating();  // resting bodies fall asleep, and the frames can stop
}

// The body, world handle and offset keep their defaults, so the copy makes a body of its own in
// start.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentOf(other),
      size(other.size),
      density(other.density),
      friction(other.friction),
      restitution(other.restitution),
      linearDamping(other.linearDamping),
      angularDamping(other.angularDamping) {}

Rigidbody2D::~Rigidbody2D() { onDestroy(); }

void Rigidbody2D::start() {
    Physics2D* physics = Physics2D::of(gameObject());
    if (!physics || body_) return;
    Vec2 box = size;
    // One missing dimension is enough to take both from the sprite. With the object at (100, 50)
    // and bounds x 90, y 40, w 40, h 20, the box's centre is (110, 50) and the offset (10, 0).
    if (box.x <= 0 || box.y <= 0) {
        const auto* sprite = gameObject()->get<SpriteRenderer>();
        const Rect r = sprite ? sprite->renderedBounds() : Rect{};
        const Vec3 at = gameObject()->worldPosition();
        box = {r.w, r.h};
        centreOffset_ = {r.x + r.w / 2 - at.x, r.y + r.h / 2 - at.y};
    }
    if (box.x <= 0 || box.y <= 0) return;
    const Vec3 at = gameObject()->worldPosition();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres({at.x + centreOffset_.x, at.y + centreOffset_.y});
    def.angle = gameObject()->worldRotation() / kDegreesPerRadian;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    body_ = physics->world().CreateBody(&def);
    b2PolygonShape shape;
    // SetAsBox takes half extents: 40 by 20 units become 0.2 by 0.1 metres.
    const b2Vec2 half = toMetres({box.x / 2, box.y / 2});
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    body_->CreateFixture(&fixture);
    world_ = physics;
    physics->bodies_.emplace_back(this);
}

// The destructor calls this too; the null body_ makes a second call do nothing.
void Rigidbody2D::onDestroy() {
    if (body_ && world_) world_->world().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::addForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(toMetres(force), true);
}

Vec2 Rigidbody2D::position() const {
    if (body_) return toUnits(body_->GetPosition());
    const Vec3 at = gameObject()->worldPosition();
    return {at.x + centreOffset_.x, at.y + centreOffset_.y};
}

Vec2 Rigidbody2D::velocity() const { return body_ ? toUnits(body_->GetLinearVelocity()) : Vec2{}; }

void Rigidbody2D::writeBack() {
    if (!body_) return;
    // The object sits at the box's centre less the offset, turned with the body.
    const float angle = body_->GetAngle();
    const Vec2 c = toUnits(body_->GetPosition());
    const float cs = std::cos(angle), sn = std::sin(angle);
    // A quarter turn takes the offset (10, 0) to (0, 10), so a body centred at (110, 50) puts the
    // object at (110, 40).
    const Vec2 offset{centreOffset_.x * cs - centreOffset_.y * sn, centreOffset_.x * sn + centreOffset_.y * cs};
    gameObject()->setWorldPosition({c.x - offset.x, c.y - offset.y, gameObject()->worldPosition().z});
    gameObject()->setWorldRotation(angle * kDegreesPerRadian);
}

}  // namespace engine
