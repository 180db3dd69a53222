// Registers the render components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// Camera, Canvas, Sprite, PointerArea and ParticleBurst.
void registerRenderComponents(Registry& registry);

}  // namespace engine
