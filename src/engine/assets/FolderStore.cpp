// The plain folder store: the asset folder read with the C++ file system calls and SDL's file streams, for the
// browser build (its preloaded folder); symbolic links are not followed, as PhysicsFS does not follow them.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/assets/StoreKinds.h"

namespace engine::assets {
namespace {
namespace fs = std::filesystem;

// Seconds since 1970 of a file time.
std::int64_t secondsOf(fs::file_time_type time) {
    const auto system =
        std::chrono::time_point_cast<std::chrono::seconds>(time - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    return std::max<std::int64_t>(system.time_since_epoch().count(), 0);
}

class FolderStore final : public Store {
public:
    explicit FolderStore(fs::path folder) : folder_(std::move(folder)) {}

    std::optional<FileInfo> stat(const std::string& path) const override {
        if (!inside(path)) return std::nullopt;
        std::error_code ec;
        const fs::path file = folder_ / path;
        if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
        const auto size = fs::file_size(file, ec);
        if (ec) return std::nullopt;
        const auto modified = fs::last_write_time(file, ec);
        return FileInfo{static_cast<std::int64_t>(size), ec ? 0 : secondsOf(modified)};
    }

    std::vector<std::string> files() const override { return filesInFolder(folder_); }

    SDL_RWops* open(const std::string& path) const override {
        return stat(path) ? SDL_RWFromFile((folder_ / path).string().c_str(), "rb") : nullptr;
    }

private:
    // Whether every part of path lies below the folder: no link on the way, no "..", not absolute.
    bool inside(const std::string& path) const {
        const fs::path relative(path);
        if (path.empty() || relative.is_absolute()) return false;
        fs::path walked = folder_;
        std::error_code ec;
        for (const auto& part : relative.parent_path()) {
            walked /= part;
            if (part == ".." || part == "." || !fs::is_directory(fs::symlink_status(walked, ec))) return false;
        }
        return relative.filename() != "..";
    }

    fs::path folder_;
};
}  // namespace

std::vector<std::string> filesInFolder(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) found.push_back(it->path().lexically_relative(folder).generic_string());
    std::sort(found.begin(), found.end());
    return found;
}

std::unique_ptr<Store> mountFolderStore(const fs::path& root, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "it is not a folder (this build reads asset folders only, not archives)";
        return nullptr;
    }
    return std::make_unique<FolderStore>(fs::weakly_canonical(root, ec));
}

}  // namespace engine::assets
