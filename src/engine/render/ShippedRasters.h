// Rasters made when the game is built, for the window sizes played most, shipped deflated beside the assets: a first
// start inflates them instead of rasterizing (a full-screen backdrop takes 28 ms to rasterize, 2 ms to inflate).
// Each is checked like a cache file: the picture's bytes, the width asked for, the size and the pixels' checksum.
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/RasterCache.h"

namespace engine::shipped {

// The pixels of the shipped file when it is a sound copy of the picture of these bytes (their hash) asked for at
// this width; nothing otherwise, with the reason in `why` (empty when there is no such file).
Raster read(const std::filesystem::path& file, std::uint64_t source, int widthPx, std::string& why);

// Writes the raster cache file `cacheFile` deflated as the shipped file `into`; false, with the reason in `why`.
bool pack(const std::filesystem::path& cacheFile, const std::filesystem::path& into, std::string& why);

}  // namespace engine::shipped
