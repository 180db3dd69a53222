// Helpers of the asset tests: a temporary folder of files, and the same files as zip archives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ZipWriter.h"

namespace testassets {
namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its contents when the test ends.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "tavrel-assets-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    // Writes a file below the folder, making its folders.
    fs::path write(const std::string& relative, const std::string& bytes) const {
        const fs::path file = path_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    fs::path path_;
};

// A small asset tree: a text, a scene deep in folders, a binary file with every byte value, a large repetitive file.
inline std::map<std::string, std::string> sampleFiles() {
    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    std::string large;
    for (int i = 0; i < 20000; ++i) large += "line " + std::to_string(i % 7) + "\n";
    return {
        {"tavrel/0.txt", "{\"w\":6}\n"},
        {"tavrel/GameLevel/MainMenu.scene.json", "{\"name\": \"MainMenu\", \"objects\": []}"},
        {"art/bytes.png", binary},
        {"lang/large.txt", large},
    };
}

inline std::vector<pack::Entry> entriesOf(const std::map<std::string, std::string>& files) {
    std::vector<pack::Entry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    return entries;
}

}  // namespace testassets
