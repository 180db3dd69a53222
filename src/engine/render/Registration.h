// Registers the render and UI components with their scene-file fields.
#pragma once

#include "engine/scene/Registry.h"

namespace engine {

// Camera, Canvas, RectTransform, SpriteRenderer, PointerArea, Image, Text, Button, Toggle and InputField.
void registerRenderComponents(Registry& registry);

}  // namespace engine
