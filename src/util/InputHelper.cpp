// Copying the engine's current touches.
#include "util/InputHelper.h"

#include "engine/runtime/Engine.h"

std::vector<engine::Touch> InputHelper::GetTouches() { return engine::Engine::current().input().touches(); }
