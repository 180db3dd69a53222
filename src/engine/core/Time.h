// Frame clock: frame time, time scale, target frame rate, frame count, the fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;          // scaled seconds of the current frame
    float unscaledDeltaTime = 0;  // seconds of the current frame before the time scale
    float time = 0;               // scaled seconds since start
    float unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // the physics step
    int targetFrameRate = 60;
    int64_t frameCount = 0;  // frames completed so far; 0 during the first frame
};

}  // namespace engine
