// The main loop: window, renderer, audio and preferences around the engine, fed by SDL events or a replay.
#pragma once

#include "app/Options.h"

namespace app {

// Runs the game until it quits or the frame count is reached; the process exit code.
int run(const Options& options);

}  // namespace app
