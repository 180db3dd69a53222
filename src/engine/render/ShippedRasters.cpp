// Shipped rasters: a raster file's header with the pixels deflated after it.
#include "engine/render/ShippedRasters.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/files/LocalFile.h"
#include "engine/render/RasterFile.h"

namespace engine::shipped {
namespace {
namespace fs = std::filesystem;
using rasterfile::Header;

// 64 MiB, the limit for both the deflated file that read takes and the plain cache file that pack
// takes. A plain raster of 4096 by 4096 pixels at 4 bytes each fills it with pixels alone, so with
// its header it is too large to pack.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Inflates the whole zlib stream `in` into exactly `size` bytes at out; false when it is damaged, ends early or
// holds more.
bool inflateExactly(std::string_view in, void* out, std::size_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = static_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(size);
    const int result = inflate(&z, Z_FINISH);
    // Each test catches a different damage: no stream end means the input was cut short or
    // corrupt, output space left over means too few pixels, and input left over means bytes trail
    // the stream.
    const bool whole = result == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    return whole;
}
}  // namespace

Raster read(const fs::path& file, std::uint64_t source, int widthPx, std::string& why) {
    std::string error;
    const auto bytes = files::readBounded(file, kMaxFileBytes, error, files::Links::Refuse);
    if (!bytes) {
        // A missing file leaves `why` as the caller passed it. The test reads errno as the read
        // left it, so no call that could change errno may come between them.
        if (errno != ENOENT) why = "it cannot be read: " + error;
        return {};
    }
    Header h{};
    if (bytes->size() < sizeof h) {
        why = "not a raster file";
        return {};
    }
    std::memcpy(&h, bytes->data(), sizeof h);
    why = rasterfile::mismatch(h, rasterfile::kShippedMagic, source, widthPx);
    if (!why.empty()) return {};
    Raster r{{}, Surface(SDL_CreateRGBSurfaceWithFormat(0, int(h.width), int(h.height), 32, h.format))};
    // The pixels were deflated as one run of rows without padding, so the surface's rows must be
    // exactly as long: 4320 bytes at a width of 1080. With any other pitch the inflated rows would
    // land skewed.
    if (!r || r->format->BytesPerPixel != 4 || std::size_t(r->pitch) != std::size_t{h.width} * 4) {
        why = "its pixel format is not one of 4 bytes";
        return {};
    }
    // The checksum is taken only once inflating has filled the whole surface, since the || stops
    // at the first failure.
    if (!inflateExactly(std::string_view(*bytes).substr(sizeof h), r->pixels, h.pixelBytes()) ||
        rasterfile::checksumPixels(r->pixels, h.pixelBytes()) != h.checksum) {
        why = "its pixels do not inflate to their size and checksum";
        return {};
    }
    return r;
}

bool pack(const fs::path& cacheFile, const fs::path& into, std::string& why) {
    const auto raster = files::readBounded(cacheFile, kMaxFileBytes, why, files::Links::Refuse);
    if (!raster) return false;
    Header h{};
    if (raster->size() < sizeof h) {
        why = "not a raster file";
        return false;
    }
    std::memcpy(&h, raster->data(), sizeof h);
    // The exact size match also keeps compress2 below from reading past the end of the file's
    // bytes.
    if (std::memcmp(h.magic, rasterfile::kCacheMagic, sizeof h.magic) != 0 || raster->size() != sizeof h + h.pixelBytes()) {
        why = "not a whole raster cache file";
        return false;
    }
    // The worst-case deflated size, so compress2 has room for any pixels; it then overwrites
    // packedSize with the length really used.
    uLongf packedSize = compressBound(static_cast<uLong>(h.pixelBytes()));
    std::string out(sizeof h + packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data() + sizeof h), &packedSize, reinterpret_cast<const Bytef*>(raster->data() + sizeof h),
                  static_cast<uLong>(h.pixelBytes()), Z_BEST_COMPRESSION) != Z_OK) {
        why = "the pixels cannot be deflated";
        return false;
    }
    // Drops the unused tail; left in, it would count as input after the stream's end, and read
    // would reject the file.
    out.resize(sizeof h + packedSize);
    // Only the magic changes: the checksum and dimensions still describe the pixels before
    // deflating, which is what read compares after inflating.
    std::memcpy(h.magic, rasterfile::kShippedMagic, sizeof h.magic);
    std::memcpy(out.data(), &h, sizeof h);
    return files::replaceWhole(into, out, why);
}

}  // namespace engine::shipped
