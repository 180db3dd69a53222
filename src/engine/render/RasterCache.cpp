// Reading and writing rasterized pictures in the cache folder.
#include "engine/render/RasterCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/runtime/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'V', 'R', 'A', 'S', 'T', '1', '\n'};

// What a cache file starts with; the pixels follow, rows of width * 4 bytes.
struct Header {
    char magic[8];
    std::uint64_t source;    // hash of the picture file's bytes
    std::uint64_t checksum;  // of the pixels
    std::uint32_t width, height, format;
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

// The pixels of a cache file when it is a sound copy of this picture at this width; nullptr otherwise, with
// the reason in `why` (empty when there simply is no file).
Surface readRaster(const fs::path& path, std::uint64_t source, int widthPx, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not a raster file";
        return nullptr;
    }
    if (h.source != source || h.width != static_cast<std::uint32_t>(widthPx) || h.height == 0 || h.height > 16384) {
        why = "made from other picture bytes or for another size";
        return nullptr;
    }
    const std::size_t bytes = std::size_t{h.width} * h.height * 4;
    std::error_code ec;
    if (fs::file_size(path, ec) != sizeof h + bytes) {
        why = "its length does not match its size (truncated?)";
        return nullptr;
    }
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, h.format));
    if (!s || s->format->BytesPerPixel != 4) {
        why = "its pixel format is not one of 4 bytes";
        return nullptr;
    }
    std::vector<char> pixels(bytes);
    in.read(pixels.data(), static_cast<std::streamsize>(bytes));
    if (!in || hashBytes(pixels.data(), bytes) != h.checksum) {
        why = "its pixels do not match their checksum";
        return nullptr;
    }
    const std::size_t row = std::size_t{h.width} * 4;
    for (std::uint32_t y = 0; y < h.height; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + std::size_t{y} * std::size_t(s->pitch), pixels.data() + y * row, row);
    return s;
}

// Writes the pixels under a temporary name, then renames it over the cache file.
void writeRaster(const fs::path& path, std::uint64_t source, const SDL_Surface& s) {
    const std::size_t row = std::size_t(s.w) * 4;
    std::vector<char> pixels(row * std::size_t(s.h));
    for (int y = 0; y < s.h; ++y)
        std::memcpy(pixels.data() + std::size_t(y) * row, static_cast<const char*>(s.pixels) + std::size_t(y) * std::size_t(s.pitch), row);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.source = source;
    h.checksum = hashBytes(pixels.data(), pixels.size());
    h.width = std::uint32_t(s.w);
    h.height = std::uint32_t(s.h);
    h.format = s.format->format;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        if (!out) {
            log::warn("raster cache: cannot write " + temporary.string() + "; the picture is rasterized again next run");
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) log::warn("raster cache: cannot rename " + temporary.string() + " (" + ec.message() + ")");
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
    if (!file.svg || path.empty()) return file.load(widthPx);
    const std::uint64_t source = hashBytes(file.bytes.data(), file.bytes.size());
    std::string why;
    if (Surface cached = readRaster(path, source, widthPx, why)) return cached;
    if (!why.empty()) log::info("raster cache: " + path.string() + " is not used (" + why + "); rasterized again");
    Surface made = file.load(widthPx);
    if (made && made->format->BytesPerPixel == 4) writeRaster(path, source, *made);
    return made;
}

}  // namespace engine
