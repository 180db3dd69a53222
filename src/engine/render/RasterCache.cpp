// Reading and writing rasterized pictures in the cache folder.
#include "engine/render/RasterCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "engine/files/LocalFile.h"
#include "engine/render/RasterFile.h"
#if TAVREL_SHIPPED_RASTERS
#include "engine/render/ShippedRasters.h"
#endif
#include "engine/runtime/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

using rasterfile::checksumPixels;
using rasterfile::hashBytes;
using rasterfile::Header;

fs::path& folderSetting() {
    static fs::path folder;
    return folder;
}

fs::path& shippedSetting() {
    static fs::path folder;
    return folder;
}

// The widths each picture is kept at in the cache and the shipped folders, by the picture's part of the file names
// ("<name hash>-<width>.raster[.z]"); listed once, then kept up to date as rasters are written.
using KeptWidths = std::map<std::string, std::set<int>, std::less<>>;
std::optional<KeptWidths>& keptWidths() {
    static std::optional<KeptWidths> kept;
    return kept;
}

void noteKept(KeptWidths& kept, const std::string& fileName) {
    const auto dash = fileName.find('-');
    const auto dot = fileName.find(".raster");
    if (dash == std::string::npos || dot == std::string::npos || dot <= dash + 1) return;
    int width = 0;
    const auto [end, error] = std::from_chars(fileName.data() + dash + 1, fileName.data() + dot, width);
    if (error == std::errc{} && end == fileName.data() + dot) kept[fileName.substr(0, dash)].insert(width);
}

KeptWidths& listKept() {
    auto& kept = keptWidths();
    if (kept) return *kept;
    kept.emplace();
    for (const fs::path& folder : {folderSetting(), shippedSetting()}) {
        std::error_code ec;
        if (folder.empty()) continue;
        for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            noteKept(*kept, it->path().filename().string());
    }
    return *kept;
}

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The part of a raster's file name that names its picture.
std::string pictureKey(const PictureFile& file) { return hex(hashBytes(file.name.data(), file.name.size())); }

// The pixels of a cache file when it is a sound copy of this picture asked for at this width, a surface over the
// file mapped into memory; nothing otherwise, with the reason in `why` (empty when there simply is no file). A link
// in the file's place is not followed.
Raster readRaster(const fs::path& path, std::uint64_t source, int widthPx, std::string& why) {
    std::string error;
    const files::Descriptor fd = files::openRegular(path, files::Links::Refuse, error);
    if (!fd) {
        if (errno != ENOENT) why = "it cannot be opened: " + error;
        return {};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || std::uint64_t(info.st_size) < sizeof(Header)) {
        why = "not a raster file";
        return {};
    }
    Raster r;
    r.mapping = files::MappedFile(fd.get(), std::size_t(info.st_size));
    if (!r.mapping) {
        why = std::string("it cannot be mapped: ") + std::strerror(errno);
        return {};
    }
    Header h{};
    std::memcpy(&h, r.mapping.data(), sizeof h);
    why = rasterfile::mismatch(h, rasterfile::kCacheMagic, source, widthPx);
    if (!why.empty()) return {};
    const std::size_t bytes = h.pixelBytes();
    if (r.mapping.size() != sizeof h + bytes) {
        why = "its length does not match its size (truncated?)";
        return {};
    }
    // The surface only reads the pixels (a texture is made from it); the mapping itself is read-only.
    void* pixels = const_cast<unsigned char*>(r.mapping.data() + sizeof h);
    if (checksumPixels(pixels, bytes) != h.checksum) {
        why = "its pixels do not match their checksum";
        return {};
    }
    r.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(h.width), int(h.height), 32, int(h.width) * 4, h.format));
    if (!r.surface || r.surface->format->BytesPerPixel != 4) {
        why = "its pixel format is not one of 4 bytes";
        return {};
    }
    return r;
}

// Writes the pixels of the picture asked for widthPx wide as the cache file, through a temporary made exclusively.
// The pixels go from the surface itself: every 4-byte surface SDL makes has its rows back to back.
void writeRaster(const fs::path& path, std::uint64_t source, int widthPx, const SDL_Surface& s) {
    const std::size_t bytes = std::size_t(s.w) * 4 * std::size_t(s.h);
    if (std::size_t(s.pitch) != std::size_t(s.w) * 4) return;
    Header h{};
    std::memcpy(h.magic, rasterfile::kCacheMagic, sizeof h.magic);
    h.source = source;
    h.checksum = checksumPixels(s.pixels, bytes);
    h.askedWidth = std::uint32_t(widthPx);
    h.width = std::uint32_t(s.w);
    h.height = std::uint32_t(s.h);
    h.format = s.format->format;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    const std::string_view header(reinterpret_cast<const char*>(&h), sizeof h);
    if (files::replaceWhole(path, {header, std::string_view(static_cast<const char*>(s.pixels), bytes)}, error)) {
        if (keptWidths()) noteKept(*keptWidths(), path.filename().string());
        return;
    }
    log::warn("raster cache: cannot write " + path.string() + " (" + error + "); the picture is rasterized again next run");
}

// Whether the cache folder may be used: a link in its place could lead the files anywhere.
bool folderUsable(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_symlink(folder, ec)) return true;
    static fs::path refused;
    if (refused != folder) log::warn("raster cache: " + folder.string() + " is a symbolic link; no raster is kept there");
    refused = folder;
    return false;
}

// The picture's raster shipped with the game, when there is a sound one; nothing otherwise (a log line when a file
// was there but unusable).
Raster fromShipped(const PictureFile& file, int widthPx, std::uint64_t source) {
#if TAVREL_SHIPPED_RASTERS
    if (shippedSetting().empty()) return {};
    const fs::path path = shippedSetting() / (RasterCache::fileName(file, widthPx) + ".z");
    std::string why;
    Raster r = shipped::read(path, source, widthPx, why);
    if (!why.empty()) log::info("raster cache: the shipped " + path.string() + " is not used (" + why + ")");
    return r;
#else
    (void)file, (void)widthPx, (void)source;
    return {};
#endif
}
}  // namespace

void RasterCache::setFolder(const fs::path& folder) {
    folderSetting() = folder;
    keptWidths().reset();
}

const fs::path& RasterCache::folder() { return folderSetting(); }

void RasterCache::setShippedFolder(const fs::path& folder) {
    shippedSetting() = folder;
    keptWidths().reset();
}

std::optional<int> RasterCache::keptWidthNear(const PictureFile& file, int widthPx) {
    if (!file.svg || (folder().empty() && shippedSetting().empty())) return std::nullopt;
    const KeptWidths& kept = listKept();
    const auto widths = kept.find(pictureKey(file));
    if (widths == kept.end()) return std::nullopt;
    const auto at = widths->second.lower_bound(widthPx);
    if (at == widths->second.end() || *at > widthPx * 2) return std::nullopt;
    return *at;
}

fs::path RasterCache::fileOf(const PictureFile& file, int widthPx) {
    if (folder().empty()) return {};
    return folder() / fileName(file, widthPx);
}

std::string RasterCache::fileName(const PictureFile& file, int widthPx) {
    return pictureKey(file) + "-" + std::to_string(widthPx) + ".raster";
}

Raster RasterCache::load(const PictureFile& file, int widthPx) {
    const fs::path path = fileOf(file, widthPx);
    if (!file.svg || path.empty() || !folderUsable(folder())) return {{}, file.load(widthPx)};
    const std::uint64_t source = hashBytes(file.bytes.data(), file.bytes.size());
    std::string why;
    if (Raster cached = readRaster(path, source, widthPx, why)) return cached;
    if (!why.empty()) log::info("raster cache: " + path.string() + " is not used (" + why + "); rasterized again");
    Raster made = fromShipped(file, widthPx, source);
    if (!made) made.surface = file.load(widthPx);
    if (made && made->format->BytesPerPixel == 4) writeRaster(path, source, widthPx, *made.get());
    return made;
}

}  // namespace engine
