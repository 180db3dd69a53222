// A burst of particles: small pictures thrown out from the object, falling, turning and fading, then gone.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/runtime/Component.h"

namespace engine {

// Each time the object becomes active it throws `count` particles from its position in random directions;
// they live `lifetime` seconds, slow down under gravity, shrink and fade. The random numbers come from
// `seed` (and the burst's number), so a replay shows the same bursts.
class ParticleBurst : public ComponentOf<ParticleBurst>, public Drawable {
public:
    static constexpr const char* kTypeName = "ParticleBurst";

    std::string picture = "art/star";
    int count = 24;
    float lifetime = 0.8f;   // seconds
    float speed = 900;       // world units per second at the start (the fastest)
    float size = 60;         // world units at the start
    Vec2 gravity{0, -1800};  // world units per second squared
    Color color{1, 1, 1, 1};
    unsigned seed = 1;

    // Starts a new burst, dropping what is left of the last one.
    void play();
    // True while particles are alive.
    bool playing() const { return !particles_.empty(); }

    void onEnabled() override { play(); }
    void onFrame() override;
    void draw(DrawContext& context) const override;
    const Drawable* drawable() const override { return this; }
    std::optional<Rect> drawnRect() const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, spin = 0, angle = 0;
    };
    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    unsigned bursts_ = 0;
};

}  // namespace engine
