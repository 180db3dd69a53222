// Assets by the game's own names, all read from one mounted source: the asset folder or a zip archive of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Store.h"

namespace engine::assets {

// What an asset name refers to; each kind has its own file extensions, tried in order.
enum class Kind {
    Text,      // .txt             "tavrel/0" -> tavrel/0.txt
    Sound,     // .ogg .wav        "sound/click"
    Picture,   // .svg .png        "art/background", "tavrel/sprite/blocks1"
    Scene,     // .scene.json      "tavrel/GameLevel/MainMenu", or a bare scene name such as "Game"
    Template,  // .template.json   "tavrel/sprite/blocks1"
    Font,      // .ttf .otf        "fonts/main"
    Data,      // .json            "settings"
};

// Mounts the asset source: a folder, or a zip archive of one (a file; on Android a relative name is a package
// asset). False, with a log line, when it cannot be mounted: every asset then reads as missing.
bool setRoot(const std::filesystem::path& root);
// The folder or archive last given to setRoot ("assets" before any, mounted on first use).
const std::filesystem::path& root();

// The path inside the source of an asset's file ("sound/click" -> "sound/click.ogg"), or nothing when the source
// has none. Names never leave the source: an absolute name or one with "." or ".." parts finds nothing.
std::optional<std::string> resolve(const std::string& name, Kind kind);
// The size and time of a file of the source; nothing when there is no such file.
std::optional<FileInfo> stat(const std::string& file);
// The longest file read whole: the largest asset is a fraction of it.
inline constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;
// The whole content of a file of the source; nothing when it cannot be read (or is longer than kMaxAssetBytes,
// with a log line).
std::optional<std::string> read(const std::string& file);
// A stream reading a file of the source, owned by the caller (SDL_RWclose, or an SDL loader told to close it);
// nullptr when there is no such file.
SDL_RWops* open(const std::string& file);
// Every file of the source, sorted by path.
std::vector<std::string> files();
// A file of the source as log lines name it: "<root>/<file>".
std::string describe(const std::string& file);

// Forgets what was read from the source (the scene index, and through generation() the caches of parsed files and
// pictures): it is read again on next use. The app calls it when the system runs low on memory.
void dropCaches();
// A number that changes whenever what was read from the source may be stale (a new root, dropCaches). A cache of
// things read from assets empties itself when the number differs from the one it was filled under.
std::uint64_t generation();

// Things read from the source by key, emptied whenever generation() has moved on since they were filled.
template <class Key, class Value>
class SourceCache {
public:
    std::map<Key, Value, std::less<>>& entries() {
        if (filledUnder_ != generation()) {
            entries_.clear();
            filledUnder_ = generation();
        }
        return entries_;
    }

private:
    std::map<Key, Value, std::less<>> entries_;
    std::uint64_t filledUnder_ = 0;
};

// A text asset's whole content, or nothing (with a log line) when it is missing.
std::optional<std::string> loadText(const std::string& name);
// The whole content of an asset of any kind, or nothing (with a log line) when it is missing.
std::optional<std::string> loadFile(const std::string& name, Kind kind);
// The last part of an asset name: "sound/click" -> "click".
std::string baseName(const std::string& name);

}  // namespace engine::assets
