// Registers the physics components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// Physics2D and Rigidbody2D.
void registerPhysicsComponents(Registry& registry);

}  // namespace engine
