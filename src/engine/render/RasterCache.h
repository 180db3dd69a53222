// Rasterized SVG pictures kept on disk between runs, keyed by picture, its bytes and the width: a start-up
// reads pixels instead of rasterizing them again.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/files/MappedFile.h"
#include "engine/render/PictureFiles.h"
#include "engine/render/SdlOwners.h"

namespace engine {

// A picture's pixels: a surface of its own, or one over the cache file it was read from, mapped for as long as the
// surface lives.
struct Raster {
    files::MappedFile mapping;  // first in, last out: the surface over it goes before it
    Surface surface;

    explicit operator bool() const { return surface != nullptr; }
    SDL_Surface* get() const { return surface.get(); }
    SDL_Surface* operator->() const { return surface.get(); }
};

// One file per picture and asked width in a folder. A file is used only when its header names the same picture
// bytes (a hash of them) and the same asked width (the one its name carries; the rasterizer may make a pixel more),
// its length is exactly that of the pixels, and the pixels match their checksum; anything else (missing, stale,
// truncated, damaged) is rasterized again and the file rewritten, with a log line when a file was there but
// unusable. Files are written whole to a temporary made exclusively in the folder and renamed; a link in a file's
// place, or in the folder's, is never followed.
class RasterCache {
public:
    // The folder of the process's cache; empty (the default) keeps no files: every picture is rasterized.
    static void setFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();
    // The folder of the rasters shipped with the game (read-only, deflated), looked at when the cache has no sound
    // file; what is read there is written to the cache. Empty (the default): none.
    static void setShippedFolder(const std::filesystem::path& folder);

    // The picture rasterized widthPx wide (as PictureFile::load), from the cache when it holds it.
    static Raster load(const PictureFile& file, int widthPx);
    // The file that holds (or would hold) the picture at that width; empty when there is no folder.
    static std::filesystem::path fileOf(const PictureFile& file, int widthPx);
    // The smallest width from widthPx to twice it that the cache or the shipped rasters hold the picture at; nothing
    // when they hold none. A picture whose drawn size is still changing (a panel popping up) is drawn from such a
    // raster, shrunk, instead of being rasterized at every new size.
    static std::optional<int> keptWidthNear(const PictureFile& file, int widthPx);
    // That file's name, the same in every folder.
    static std::string fileName(const PictureFile& file, int widthPx);
};

}  // namespace engine
