// The touch push.
#include "util/Explosion.h"

#include <cmath>

#include "engine/render/Camera.h"

// A new touch is turned into a world point by onPhysicsStep, which passes it with this object's
// body to AddExplosionForce; that adds the force computed here from the two positions alone.
engine::Vec2 Explosion::ExplosionForce(engine::Vec2 bodyPosition, float expForce, engine::Vec2 expPosition, float expRadius) {
    const engine::Vec2 d = bodyPosition - expPosition;
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    // With the default radius of 400 and a force of 1000, a body 100 away gets falloff 0.75 and a
    // push of 750; a radius of 0 or less gives no push.
    const float falloff = expRadius > 0 ? 1 - r / expRadius : 0;
    // The zero distance must be caught here, as the next line divides by r to get the direction.
    if (falloff <= 0 || r == 0) return {};
    return d * (expForce * falloff / r);
}

void Explosion::AddExplosionForce(engine::PhysicsBody* body, float expForce, engine::Vec2 expPosition, float expRadius) {
    if (body) body->addForce(ExplosionForce(body->position(), expForce, expPosition, expRadius));
}

void Explosion::onPhysicsStep() {
    auto& e = engine::Engine::current();
    const auto& touches = e.input().touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return;
    // The touch still reads as Began on a second physics step of the same frame, so without this
    // check it would push twice.
    if (pushedFrame_ == e.clock().frameCount) return;
    pushedFrame_ = e.clock().frameCount;
    const engine::Camera* camera = engine::Camera::primary();
    if (!camera) return;
    const engine::Vec3 at = camera->screenToWorld(touches.front().position);
    AddExplosionForce(sceneObject()->get<engine::PhysicsBody>(), Power * 100, {at.x, at.y}, Radius);
}
