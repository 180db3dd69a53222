// Fuzz target of the scene loader: any text read as a scene file, built with every component type registered.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Registration.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setQuiet(true);                // every refused file logs a line
    engine::assets::setRoot(TAVREL_ASSET_DIR);  // fields that name assets (sound clips) find the game's own
    app::registerAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::clear();
    const auto document = engine::parseSceneFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    if (document) (void)engine::buildScene(*document, "Fuzz", "fuzz input");
    return 0;
}
