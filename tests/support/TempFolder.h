// A fresh folder under the system's temporary folder, removed with its contents when the test ends; shared by the
// tests of several folders (tests/support is on their include path).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrel-services-XXXXXX").string();
        if (const char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};
