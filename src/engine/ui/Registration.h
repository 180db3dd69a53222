// Registers the UI components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// LayoutBox, GridLayout, Image, Text, Button, Toggle and TextField.
void registerUiComponents(Registry& registry);

}  // namespace engine
