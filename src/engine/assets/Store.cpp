// The asset store of this build: PhysicsFS's wherever it is linked, plain folders in the browser build.
#include "engine/assets/StoreKinds.h"

namespace engine::assets {

std::unique_ptr<Store> mountStore(const std::filesystem::path& root, std::string& error) {
#if TAVREL_ASSETS_PHYSFS
    return mountPhysfsStore(root, error);
#else
    return mountFolderStore(root, error);
#endif
}

}  // namespace engine::assets
