// Reading and writing rasterized pictures in the cache folder.
#include "engine/render/RasterCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/files/LocalFile.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Version 2: the header names the width the picture was asked for (the file's key) apart from the width the
// rasterizer made, which may be a pixel wider.
constexpr char kMagic[8] = {'T', 'V', 'R', 'A', 'S', 'T', '2', '\n'};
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

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The pixels of a cache file when it is a sound copy of this picture asked for at this width; nullptr otherwise,
// with the reason in `why` (empty when there simply is no file). A link in the file's place is not followed.
Surface readRaster(const fs::path& path, std::uint64_t source, int widthPx, std::string& why) {
    std::string error;
    const files::Descriptor fd = files::openRegular(path, files::Links::Refuse, error);
    if (!fd) {
        if (errno != ENOENT) why = "it cannot be opened: " + error;
        return nullptr;
    }
    Header h{};
    if (!files::readExactly(fd.get(), &h, sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not a raster file";
        return nullptr;
    }
    if (h.source != source || h.askedWidth != static_cast<std::uint32_t>(widthPx)) {
        why = "made from other picture bytes or for another size";
        return nullptr;
    }
    if (h.width == 0 || h.width > h.askedWidth + 1 || h.height == 0 || h.height > kMaxHeight) {  // a pixel wider at most
        why = "its size is out of bounds";
        return nullptr;
    }
    const std::size_t bytes = std::size_t{h.width} * h.height * 4;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || std::uint64_t(info.st_size) != sizeof h + bytes) {
        why = "its length does not match its size (truncated?)";
        return nullptr;
    }
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, h.format));
    if (!s || s->format->BytesPerPixel != 4) {
        why = "its pixel format is not one of 4 bytes";
        return nullptr;
    }
    std::vector<char> pixels(bytes);
    if (!files::readExactly(fd.get(), pixels.data(), bytes) || hashBytes(pixels.data(), bytes) != h.checksum) {
        why = "its pixels do not match their checksum";
        return nullptr;
    }
    const std::size_t row = std::size_t{h.width} * 4;
    for (std::uint32_t y = 0; y < h.height; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + std::size_t{y} * std::size_t(s->pitch), pixels.data() + y * row, row);
    return s;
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
    h.checksum = hashBytes(pixels, row * std::size_t(s.h));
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

Surface RasterCache::load(const PictureFile& file, int widthPx) {
    const fs::path path = fileOf(file, widthPx);
    if (!file.svg || path.empty() || !folderUsable(folder())) return file.load(widthPx);
    const std::uint64_t source = hashBytes(file.bytes.data(), file.bytes.size());
    std::string why;
    if (Surface cached = readRaster(path, source, widthPx, why)) return cached;
    if (!why.empty()) log::info("raster cache: " + path.string() + " is not used (" + why + "); rasterized again");
    Surface made = file.load(widthPx);
    if (made && made->format->BytesPerPixel == 4) writeRaster(path, source, widthPx, *made);
    return made;
}

}  // namespace engine
