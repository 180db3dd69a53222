// Hashes and header checks of raster files.
#include "engine/render/RasterFile.h"

#include <cstring>

namespace engine::rasterfile {

// Computes the hashes that tie a raster file to its picture and pixels, and checks a header
// against what the caller expects. The checksum applies the hash's mixing step to four lanes,
// gives the tail of under 32 bytes to hashBytes and folds the lanes in. Both results are stored in
// files, so changing a constant or step makes existing rasters fail their checks.
std::uint64_t hashBytes(const void* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        // Multiplying carries changes only towards higher bits; the shift brings them back down.
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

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

std::string mismatch(const Header& h, const char (&magic)[8], std::uint64_t source, int widthPx) {
    if (std::memcmp(h.magic, magic, sizeof magic) != 0) return "not a raster file";
    if (h.source != source || h.askedWidth != static_cast<std::uint32_t>(widthPx))
        return "made from other picture bytes or for another size";
    // Asked for 100, widths 1 to 101 pass.
    if (h.width == 0 || h.width > h.askedWidth + 1 || h.height == 0 || h.height > kMaxHeight) return "its size is out of bounds";
    return {};
}

}  // namespace engine::rasterfile
