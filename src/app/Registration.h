// Registers every component type (engine and game) with the scene-file registry.
#pragma once

namespace app {
void registerAllTypes();
}
