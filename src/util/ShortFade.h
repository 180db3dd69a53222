// The short fade that stands in for motion when the player asks for less of it: the screen dims and clears again,
// quickly, instead of sliding or shaking.
#pragma once

#include <functional>

namespace shortfade {

// Each half of a fade (dimming, then clearing), in seconds of frame time.
inline constexpr float kHalfSeconds = 0.12f;
// The name of the veil's persistent root while a fade runs.
inline constexpr const char* kVeilName = "shortFadeVeil";

// Dims the whole screen to black of alpha `depth` (0 to 1) and back, over kHalfSeconds each way, on a veil drawn over
// every scene that takes no presses; darkest runs at the darkest moment, cleared when the veil has gone (or the
// engine stopped the fade). With no engine, both run at once.
void run(float depth, std::function<void()> darkest, std::function<void()> cleared = {});

}  // namespace shortfade
