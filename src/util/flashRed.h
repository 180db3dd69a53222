// A sprite whose opacity pulses between about 0.3 and 0.7, a little every physics step.
#pragma once

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

class flashRed : public engine::ComponentOf<flashRed> {
public:
    static constexpr const char* kTypeName = "flashRed";

    engine::Handle<engine::SpriteRenderer> sp;  // the sprite on the same object
    float spd = -0.01f;                         // alpha change per physics step

    void awake() override { sp = gameObject()->get<engine::SpriteRenderer>(); }
    // Adds spd to the alpha; turns back at 0.3 and above 0.7.
    void fixedUpdate() override;
};
