// The touch push.
#include "util/Explosion.h"

#include <cmath>

#include "engine/render/Camera.h"

engine::Vec2 Explosion::ExplosionForce(engine::Vec2 bodyPosition, float expForce, engine::Vec2 expPosition, float expRadius) {
    const engine::Vec2 d = bodyPosition - expPosition;
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    const float falloff = expRadius > 0 ? 1 - r / expRadius : 0;
    if (falloff <= 0 || r == 0) return {};
    return d * (expForce * falloff / r);
}

void Explosion::AddExplosionForce(engine::Rigidbody2D* body, float expForce, engine::Vec2 expPosition, float expRadius) {
    if (body) body->addForce(ExplosionForce(body->position(), expForce, expPosition, expRadius));
}

void Explosion::fixedUpdate() {
    auto& e = engine::Engine::current();
    const auto& touches = e.input().touches();
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began) return;
    if (pushedFrame_ == e.time().frameCount) return;
    pushedFrame_ = e.time().frameCount;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 at = camera->screenToWorld(touches.front().position);
    AddExplosionForce(gameObject()->get<engine::Rigidbody2D>(), Power * 100, {at.x, at.y}, Radius);
}
