// The mounted asset folder or archive: the one place every asset is read from, by its path inside it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine::assets {

// A file's size in bytes and its modification time (seconds since 1970; 0 when the store does not know it).
struct FileInfo {
    std::int64_t size = 0;
    std::int64_t modified = 0;
};

// One mounted folder or zip archive. Paths are relative with '/' between parts ("scenes/Boot.scene.json");
// symbolic links inside a folder are not followed, so nothing outside it is reached.
class Store {
public:
    virtual ~Store() = default;
    // The file's size and time; nothing when the store has no such file (a folder is not a file).
    virtual std::optional<FileInfo> stat(const std::string& path) const = 0;
    // Every file of the store, sorted by path.
    virtual std::vector<std::string> files() const = 0;
    // A stream reading the file from its start, owned by the caller (SDL_RWclose); nullptr when it cannot be opened.
    virtual SDL_RWops* open(const std::string& path) const = 0;
};

// Mounts a folder, or a zip archive when root names a file. The archive is opened through SDL's file streams,
// so on Android a relative name reads the package's own assets. nullptr, with the reason in error, when root is
// neither a folder nor a readable archive.
std::unique_ptr<Store> mountStore(const std::filesystem::path& root, std::string& error);

}  // namespace engine::assets
