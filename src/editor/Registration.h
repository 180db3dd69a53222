// Registers the level editor's component types, and the input helpers it brings, with the scene-file registry.
#pragma once

#include "engine/scene/Registry.h"

void registerEditorTypes(engine::Registry& registry);
