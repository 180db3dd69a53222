// Registers the render components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// Camera, Canvas, SpriteRenderer, PointerArea and ParticleSystem.
void registerRenderComponents(Registry& registry);

}  // namespace engine
