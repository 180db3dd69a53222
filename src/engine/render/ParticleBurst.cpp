// Particle bursts: thrown, moved, faded and drawn.
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/render/DrawContext.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Replaces particles still in flight. Successive bursts are seeded with seed, seed + 1 and so on,
// so they differ from each other yet repeat from run to run while the seed is the same.
void ParticleBurst::play() {
    random_.seed(seed + bursts_++);
    const Vec3 at = sceneObject()->worldPosition();
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        // The order of the random draws (direction, speed, then spin) is part of what a seed
        // produces; reordering them changes its bursts.
        const float a = random::between(random_, 0, 6.2831853f), v = speed * random::between(random_, 0.35f, 1);
        particles_.push_back({{at.x, at.y}, {std::cos(a) * v, std::sin(a) * v}, 0, random::between(random_, -720, 720), 0});
    }
}

void ParticleBurst::onFrame() {
    const float dt = Engine::current().clock().frameSeconds;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Runs after ageing, so a particle that reaches its lifetime in this frame is gone before it
    // can be drawn again.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (playing()) Engine::current().keepAnimating();
}

void ParticleBurst::draw(DrawContext& context) const {
    for (const auto& p : particles_) {
        // Halfway through its life a particle has left = 0.5: 0.7 of its size and half its alpha.
        // At the end the size factor is still 0.4; it is the alpha that reaches zero.
        const float left = std::max(0.f, 1 - p.age / lifetime);  // shrinks and fades to nothing
        const float s = size * (0.4f + 0.6f * left);
        const Color c{color.r, color.g, color.b, color.a * left};
        context.drawPicture(picture, {p.position.x - s / 2, p.position.y - s / 2, s, s}, c, {}, p.angle, p.position);
    }
}

std::optional<Rect> ParticleBurst::drawnRect() const {
    if (particles_.empty()) return std::nullopt;
    Rect r{particles_.front().position.x, particles_.front().position.y, 0, 0};
    for (const auto& p : particles_) {
        // The far edges are taken before r.x and r.y move, as they depend on the old corner: a box
        // from 0 to 10 meeting a particle at -5 keeps its edge at 10 and becomes 15 wide.
        const float x1 = std::max(r.x + r.w, p.position.x), y1 = std::max(r.y + r.h, p.position.y);
        r.x = std::min(r.x, p.position.x);
        r.y = std::min(r.y, p.position.y);
        r.w = x1 - r.x;
        r.h = y1 - r.y;
    }
    return r;
}

}  // namespace engine
