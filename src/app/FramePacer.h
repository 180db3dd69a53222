// The main loop's clock and its wait between frames: frames at the target rate while something moves, a wait
// for input while nothing does.
#pragma once

#include <chrono>

#include "engine/runtime/Engine.h"

namespace app {

class FramePacer {
public:
    // limitRate: keep to the engine's target frame rate (a real-time run on a display). idleWaits: after a frame
    // that drew nothing while nothing animates, wait for an event or for the engine's next due work.
    FramePacer(bool limitRate, bool idleWaits) : limitRate_(limitRate), idleWaits_(idleWaits) {}

    // Seconds since the last call, the frame time to step with: a stall counts at most kLongestFrame (it is not
    // played back as one long step), time spent waiting idle counts in full (due routines stay on time).
    float measure();
    // Waits after a frame that began at the last measure() and drew (or not).
    void wait(const engine::Engine& engine, bool drew);

    static constexpr float kLongestFrame = 0.1f;
    static constexpr float kMaxIdleWait = 0.5f;  // an idle loop still steps twice a second

private:
    using Clock = std::chrono::steady_clock;
    bool limitRate_, idleWaits_;
    Clock::time_point last_ = Clock::now();
    float idleWait_ = 0;  // the longest wait the last frame allowed, seconds
};

}  // namespace app
