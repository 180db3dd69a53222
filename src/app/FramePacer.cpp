// Frame timing and the wait between frames.
#include "app/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

float FramePacer::measure() {
    const auto now = Clock::now();
    const float measured = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A stall of 3 s counts as 0.1 s, but after an idle wait of up to 0.5 s the cap rises to 0.5
    // s, so 0.45 s spent waiting counts in full.
    return std::min(measured, std::max(kLongestFrame, idleWait_));
}

void FramePacer::wait(const engine::Engine& engine, bool drew) {
    idleWait_ = 0;
    const float idle = drew ? 0 : engine.idleSeconds();
    if (idleWaits_ && idle > 0) {
        idleWait_ = std::min(idle, kMaxIdleWait);
        // Rounded up, since a wait of 0.4 ms cut to 0 would make the idle loop spin.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idleWait_ * 1000)));  // the event stays queued
        return;
    }
    const int rate = engine.clock().targetFps;
    if (!limitRate_ || rate <= 0) return;
    const float spent = std::chrono::duration<float>(Clock::now() - last_).count();
    const float budget = 1.f / static_cast<float>(rate);
    // Cut to whole milliseconds: at 60 frames a second with 5 ms spent, 11.67 ms remain and the
    // delay asked for is 11.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
}

}  // namespace app
