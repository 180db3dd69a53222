// The kinds of asset store behind mountStore: PhysicsFS's (folders and zip archives) and plain folders (the
// browser build, where PhysicsFS cannot be built).
#pragma once

#include "engine/assets/Store.h"

namespace engine::assets {

// A folder or a zip archive through PhysicsFS; nullptr with the reason in error when it cannot be mounted.
std::unique_ptr<Store> mountPhysfsStore(const std::filesystem::path& root, std::string& error);
// A folder read with the C++ file system calls; archives are refused. nullptr with the reason in error.
std::unique_ptr<Store> mountFolderStore(const std::filesystem::path& root, std::string& error);

// The regular files below folder, sorted, as paths relative to it; links are neither listed nor followed. Read from
// the directory entries alone, with no call per file.
std::vector<std::string> filesInFolder(const std::filesystem::path& folder);

}  // namespace engine::assets
