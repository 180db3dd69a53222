// Writing zip archives that are the same byte for byte for the same files: sorted entries, fixed times and modes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pack {

// One file of an archive: its name inside it ("scenes/Boot.scene.json") and its bytes.
struct Entry {
    std::string name;
    std::string bytes;
};

// How entries are kept: deflated (smaller), or stored as they are (a reader can seek straight into them).
enum class Compression { Deflate, Store };

// The bytes of a zip archive of the entries, in name order, each dated 1980-01-01 with mode 0644. A deflated entry
// that would not shrink is stored. Throws std::runtime_error on a name longer than 65535 bytes or more than 65535
// entries or 4 GiB of data.
std::string zipArchive(std::vector<Entry> entries, Compression compression);

// Every regular file under folder (symbolic links are left out) as entries named by their paths relative to it.
std::vector<Entry> folderEntries(const std::filesystem::path& folder);

}  // namespace pack
