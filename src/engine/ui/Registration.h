// Registers the UI components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// RectTransform, GridLayout, Image, Text, Button, Toggle and InputField.
void registerUiComponents(Registry& registry);

}  // namespace engine
