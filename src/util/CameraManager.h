// A decaying random shake of its object (usually a camera), back exactly to rest at the end.
#pragma once

#include <random>

#include "engine/runtime/Engine.h"

class CameraManager : public engine::ComponentOf<CameraManager> {
public:
    static constexpr const char* kTypeName = "CameraManager";

    engine::Vec3 originPos;  // the local position when created: where every shake comes back to
    float amountScale = 1;   // world units per unit of a shake's amount (scene setting: the canvas's scale)

    void onCreated() override { originPos = sceneObject()->localPosition(); }
    // Shakes the object by up to `amount` world units, shrinking linearly to nothing over `duration` seconds
    // (above 0): a new random offset inside that disc every frame.
    void startShake(float amount, float duration);
    engine::Routine Shake(float amount, float duration);

private:
    std::mt19937 random_{7};  // fixed: a replay shakes the same way
};
