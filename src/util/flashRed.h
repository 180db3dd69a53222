// A sprite whose opacity pulses between about 0.3 and 0.7, a little every physics step.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"

class flashRed : public engine::ComponentOf<flashRed> {
public:
    static constexpr const char* kTypeName = "flashRed";

    engine::Handle<engine::Sprite> sp;  // the sprite on the same object
    float spd = -0.01f;                 // alpha change per physics step

    void onCreated() override { sp = sceneObject()->get<engine::Sprite>(); }
    // Adds spd to the alpha; turns back at 0.3 and above 0.7.
    void onPhysicsStep() override;
};
