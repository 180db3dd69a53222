// Reading and writing rasterized pictures in the cache folder.
#include "engine/render/RasterCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/files/LocalFile.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Version 2: the header names the width the picture was asked for (the file's key) apart from the width the
// rasterizer made, which may be a pixel wider. Version 3: the pixels' checksum runs in four lanes.
constexpr char kMagic[8] = {'T', 'V', 'R', 'A', 'S', 'T', '3', '\n'};
constexpr std::uint32_t kMaxHeight = 16384;

// What a cache file starts with; the pixels follow, rows of width * 4 bytes.
struct Header {
    char magic[8];
    std::uint64_t source;                 // hash of the picture file's bytes
    std::uint64_t checksum;               // of the pixels
    std::uint32_t askedWidth;             // the width asked for, which names the file
    std::uint32_t width, height, format;  // of the pixels as rasterized
};

fs::path& folderSetting() {
    static fs::path folder;
    return folder;
}

std::uint64_t hashBytes(const void* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {  // a word at a time: the pixels of a backdrop are megabytes
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// The pixels' checksum: four words at a time in independent lanes, so that megabytes of them take a fraction of a
// millisecond.
std::uint64_t checksumPixels(const void* data, std::size_t size) {
    std::uint64_t lanes[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full};
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + sizeof lanes <= size; i += sizeof lanes)
        for (int l = 0; l < 4; ++l) {
            std::uint64_t word = 0;
            std::memcpy(&word, p + i + 8 * l, 8);
            lanes[l] = (lanes[l] ^ word) * 0x100000001b3ull;
            lanes[l] ^= lanes[l] >> 29;
        }
    std::uint64_t h = hashBytes(p + i, size - i);
    for (const std::uint64_t lane : lanes) h = (h ^ lane) * 0x100000001b3ull;
    return h;
}

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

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
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not a raster file";
        return {};
    }
    if (h.source != source || h.askedWidth != static_cast<std::uint32_t>(widthPx)) {
        why = "made from other picture bytes or for another size";
        return {};
    }
    if (h.width == 0 || h.width > h.askedWidth + 1 || h.height == 0 || h.height > kMaxHeight) {  // a pixel wider at most
        why = "its size is out of bounds";
        return {};
    }
    const std::size_t bytes = std::size_t{h.width} * h.height * 4;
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
void writeRaster(const fs::path& path, std::uint64_t source, int widthPx, const SDL_Surface& s) {
    const std::size_t row = std::size_t(s.w) * 4;
    std::string bytes(sizeof(Header) + row * std::size_t(s.h), '\0');
    char* pixels = bytes.data() + sizeof(Header);
    for (int y = 0; y < s.h; ++y)
        std::memcpy(pixels + std::size_t(y) * row, static_cast<const char*>(s.pixels) + std::size_t(y) * std::size_t(s.pitch), row);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.source = source;
    h.checksum = checksumPixels(pixels, row * std::size_t(s.h));
    h.askedWidth = std::uint32_t(widthPx);
    h.width = std::uint32_t(s.w);
    h.height = std::uint32_t(s.h);
    h.format = s.format->format;
    std::memcpy(bytes.data(), &h, sizeof h);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (!files::replaceWhole(path, bytes, error))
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
}  // namespace

void RasterCache::setFolder(const fs::path& folder) { folderSetting() = folder; }

const fs::path& RasterCache::folder() { return folderSetting(); }

fs::path RasterCache::fileOf(const PictureFile& file, int widthPx) {
    if (folder().empty()) return {};
    return folder() / (hex(hashBytes(file.name.data(), file.name.size())) + "-" + std::to_string(widthPx) + ".raster");
}

Raster RasterCache::load(const PictureFile& file, int widthPx) {
    const fs::path path = fileOf(file, widthPx);
    if (!file.svg || path.empty() || !folderUsable(folder())) return {{}, file.load(widthPx)};
    const std::uint64_t source = hashBytes(file.bytes.data(), file.bytes.size());
    std::string why;
    if (Raster cached = readRaster(path, source, widthPx, why)) return cached;
    if (!why.empty()) log::info("raster cache: " + path.string() + " is not used (" + why + "); rasterized again");
    Raster made{{}, file.load(widthPx)};
    if (made && made->format->BytesPerPixel == 4) writeRaster(path, source, widthPx, *made.get());
    return made;
}

}  // namespace engine
