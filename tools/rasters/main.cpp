// shiprasters OUT CACHE...: every raster in the cache folders, deflated into OUT as the rasters shipped with the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/ShippedRasters.h"

// Goes through the cache folders in argument order, without descending into subfolders, and stops
// at the first raster that fails to pack, with exit code 1; outputs finished before that are not
// removed.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: shiprasters OUT CACHE...\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    int packed = 0;
    for (int i = 2; i < argc; ++i)
        for (const auto& entry : fs::directory_iterator(argv[i], ec)) {
            if (entry.path().extension() != ".raster") continue;
            std::string why;
            // The suffix is added to the full file name, so a.raster becomes OUT/a.raster.z. The
            // cache folder is not part of the output path: equal names from two folders map to the
            // same file.
            if (!engine::shipped::pack(entry.path(), out / (entry.path().filename().string() + ".z"), why)) {
                std::fprintf(stderr, "shiprasters: %s: %s\n", entry.path().c_str(), why.c_str());
                return 1;
            }
            ++packed;
        }
    if (ec) {
        std::fprintf(stderr, "shiprasters: %s\n", ec.message().c_str());
        return 1;
    }
    std::printf("shiprasters: %d rasters into %s\n", packed, out.c_str());
    return 0;
}
