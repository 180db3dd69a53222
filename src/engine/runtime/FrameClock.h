// The frame clock: this frame's seconds, the seconds since start, the game's speed, the physics step, the frame rate.
#pragma once

#include <cstdint>

namespace engine {

struct FrameClock {
    float frameSeconds = 0;      // seconds of the current frame, times the speed
    float realFrameSeconds = 0;  // seconds of the current frame as the wall clock saw them
    float seconds = 0;           // seconds since start, times the speed
    float realSeconds = 0;       // wall-clock seconds since start
    float speed = 1;             // 0 stops the game's time (the app in the background); 1 is normal
    float physicsStep = 0.02f;   // seconds of one physics step
    int targetFps = 60;
    int64_t frameCount = 0;  // frames completed so far; 0 during the first frame
};

}  // namespace engine
