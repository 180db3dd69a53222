// Pointer hit testing: which object is under a point, topmost first (the reverse of the draw order).
#pragma once

#include "engine/runtime/Engine.h"

namespace engine {

// The object drawn last among those whose enabled hit areas (UI graphics that are hit targets, controls,
// sprites with a pointer area) contain the world point; nullptr when none does.
SceneObject* hitTestWorld(const Engine& engine, Vec2 world);
// The same for a window pixel, each root seen through its own camera's view (DrawOrder.h).
SceneObject* hitTestScreen(const Engine& engine, Vec2 px);
// Makes the engine's pointer dispatch find its objects with hitTestScreen.
void installHitTester(Engine& engine);

}  // namespace engine
