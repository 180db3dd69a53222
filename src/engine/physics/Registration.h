// Registers the physics components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// PhysicsWorld and PhysicsBody.
void registerPhysicsComponents(Registry& registry);

}  // namespace engine
