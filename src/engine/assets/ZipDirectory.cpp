// Finding a zip archive's end record and walking its central directory.
#include "engine/assets/ZipDirectory.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace engine::assets {
namespace {
// Reads an archive from the back: readMemberChecksums scans the tail for the end record, takes the
// directory's offset and size from it, loads the directory in one read and steps through its
// entries into the map. Numbers are decoded by le, and readAt reports a failed read as an empty
// vector. A failed check returns nothing, not the part of the map filled so far.
constexpr std::uint32_t kEndSignature = 0x06054b50, kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22, kEntrySize = 46;
constexpr std::size_t kLongestComment = 0xffff;

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    // The last byte goes in first, so 50 4b 05 06 gives 0x06054b50.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Reads size bytes at offset; empty when the stream has fewer.
std::vector<unsigned char> readAt(SDL_RWops* stream, Sint64 offset, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    if (SDL_RWseek(stream, offset, RW_SEEK_SET) != offset || SDL_RWread(stream, bytes.data(), 1, size) != size) return {};
    return bytes;
}
}  // namespace

std::optional<MemberChecksums> readMemberChecksums(SDL_RWops* stream, std::string& error) {
    const Sint64 length = SDL_RWsize(stream);
    if (length < Sint64(kEndSize)) {
        error = "it is too short for a zip archive";
        return std::nullopt;
    }
    // The end record is the last thing in the archive but for a comment of up to 64 KiB.
    const std::size_t tail = std::size_t(std::min<Sint64>(length, Sint64(kEndSize + kLongestComment)));
    const auto end = readAt(stream, length - Sint64(tail), tail);
    std::optional<std::size_t> at;
    // Goes backwards, so the match nearest the end wins. A 22-byte tail starts i at 1 and tests
    // index 0 alone; a failed read tests nothing.
    for (std::size_t i = end.size() >= kEndSize ? end.size() - kEndSize + 1 : 0; i-- > 0;)
        if (le(&end[i], 4) == kEndSignature) {
            at = i;
            break;
        }
    if (!at) {
        error = "its end record cannot be found";
        return std::nullopt;
    }
    const std::uint32_t count = le(&end[*at + 10], 2), size = le(&end[*at + 12], 4), offset = le(&end[*at + 16], 4);
    // The sum is made in 64 bits so that it cannot wrap, and is checked before readAt allocates
    // size bytes.
    const auto directory = Sint64(offset) + size <= length ? readAt(stream, offset, size) : std::vector<unsigned char>{};
    if (directory.size() != size) {
        error = "its central directory lies outside it";
        return std::nullopt;
    }
    MemberChecksums sums;
    std::size_t p = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (p + kEntrySize > directory.size() || le(&directory[p], 4) != kEntrySignature) {
            error = "its central directory is damaged at entry " + std::to_string(i);
            return std::nullopt;
        }
        const std::size_t nameLength = le(&directory[p + 28], 2), extra = le(&directory[p + 30], 2), comment = le(&directory[p + 32], 2);
        if (p + kEntrySize + nameLength > directory.size()) {
            error = "its central directory is damaged at entry " + std::to_string(i);
            return std::nullopt;
        }
        const std::string name(reinterpret_cast<const char*>(&directory[p + kEntrySize]), nameLength);
        if (!name.ends_with('/')) sums[name] = le(&directory[p + 16], 4);
        // A 12-byte name with no extra field or comment moves p by 58; the next entry's check
        // catches a step past the end.
        p += kEntrySize + nameLength + extra + comment;
    }
    return sums;
}

}  // namespace engine::assets
