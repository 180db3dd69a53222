// The layout of a raster file, shared by the cache's files and the rasters shipped with the game: a header that
// names the picture (a hash of its bytes), the width asked for and the pixels' size and checksum, then the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::rasterfile {

// Version 2: the header names the width the picture was asked for (the file's key) apart from the width the
// rasterizer made, which may be a pixel wider. Version 3: the pixels' checksum runs in four lanes.
inline constexpr char kCacheMagic[8] = {'T', 'V', 'R', 'A', 'S', 'T', '3', '\n'};    // the pixels as they are
inline constexpr char kShippedMagic[8] = {'T', 'V', 'R', 'A', 'S', 'Z', '3', '\n'};  // the pixels deflated
inline constexpr std::uint32_t kMaxHeight = 16384;

struct Header {
    char magic[8];
    std::uint64_t source;                 // hash of the picture file's bytes
    std::uint64_t checksum;               // of the pixels
    std::uint32_t askedWidth;             // the width asked for, which names the file
    std::uint32_t width, height, format;  // of the pixels as rasterized: rows of width * 4 bytes

    std::size_t pixelBytes() const { return std::size_t{width} * height * 4; }
};

// A hash of bytes, a word at a time: picture files and their names.
std::uint64_t hashBytes(const void* data, std::size_t size);
// The pixels' checksum: four words at a time in independent lanes, so that megabytes of them take a fraction of a
// millisecond.
std::uint64_t checksumPixels(const void* data, std::size_t size);
// Why a header does not stand for the picture of these bytes asked for at this width with this magic; empty when it
// does. The size is checked to be in bounds (at most a pixel wider than asked).
std::string mismatch(const Header& h, const char (&magic)[8], std::uint64_t source, int widthPx);

}  // namespace engine::rasterfile
