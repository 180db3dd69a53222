// Zip archives with deflate from zlib, laid out as the zip format's local headers, central directory and end record.
#include "ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace pack {
namespace {
constexpr std::uint16_t kVersion = 20;                       // 2.0: deflate and folders
constexpr std::uint16_t kUtf8Names = 0x0800;                 // general purpose flag: names are UTF-8
// A DOS date packs the years since 1980 from bit 9, the month from bit 5 and the day in the low
// five bits, which gives 0x0021 here. Being fixed, it keeps file times out of the archive.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest a zip date can say
constexpr std::uint32_t kUnixMode = 0100644u << 16;          // external attributes: a regular file, rw-r--r--
// The high byte of "version made by" names the host system, and 3 is Unix, which tells readers to
// find a Unix mode in the upper half of the external attributes.
constexpr std::uint16_t kMadeOnUnix = 3 << 8;

// Zip fields are little-endian, so the low byte goes first: 0x0314 is written as 14 03. Bits above
// the low 16 are dropped.
void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The raw deflate stream of bytes at the best compression zlib has.
std::string deflated(const std::string& bytes) {
    z_stream z{};
    // Negative window bits make zlib write a bare deflate stream without its own header and
    // checksum, as a zip entry needs.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib did not start");
    // The bound is an upper limit on the output for this input, so the single deflate call with
    // Z_FINISH has room to end the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    // Checked only after deflateEnd, so zlib's state is released on failure as well.
    if (done != Z_STREAM_END) throw std::runtime_error("zlib could not deflate an entry");
    return out;
}

std::uint32_t fits32(std::size_t n, const char* what) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error(std::string("too large for a zip archive: ") + what);
    return static_cast<std::uint32_t>(n);
}

// The fields a local header and its central directory record share, from "version needed" to the extra length.
void putCommon(std::string& out, const Entry& e, std::uint16_t method, std::uint32_t crc, std::size_t packed) {
    put16(out, kVersion);
    put16(out, kUtf8Names);
    put16(out, method);
    put16(out, 0);  // time 00:00:00
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, fits32(packed, "entry"));
    // Both sizes are 32-bit fields; an entry of more than 4294967295 bytes throws here.
    put32(out, fits32(e.bytes.size(), "entry"));
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, 0);  // no extra fields
}
}  // namespace

std::string zipArchive(std::vector<Entry> entries, Compression compression) {
    // Sorting by name makes the archive independent of the order in which the caller collected the
    // entries.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    if (entries.size() > 0xffff) throw std::runtime_error("too many entries for a zip archive");
    std::string archive, directory;
    for (const Entry& e : entries) {
        if (e.name.empty() || e.name.size() > 0xffff) throw std::runtime_error("an entry name must be 1 to 65535 bytes: " + e.name);
        // The checksum covers the original bytes, whether they are then stored or deflated.
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.bytes.data()), static_cast<uInt>(e.bytes.size())));
        std::string packed = compression == Compression::Deflate ? deflated(e.bytes) : std::string();
        // Deflate is used only when it makes the entry strictly smaller. An empty entry is
        // therefore stored, as is one that compression would lengthen.
        const bool deflate = compression == Compression::Deflate && packed.size() < e.bytes.size();
        const std::string& data = deflate ? packed : e.bytes;
        const std::uint16_t method = deflate ? 8 : 0;
        // Taken before the local header is appended, because the directory record must point at
        // the header's first byte.
        const std::uint32_t offset = fits32(archive.size(), "archive");

        put32(archive, 0x04034b50);
        putCommon(archive, e, method, crc, data.size());
        archive += e.name;
        archive += data;

        // The directory grows beside the archive in the same order, and is appended once all
        // entries are written.
        put32(directory, 0x02014b50);
        put16(directory, kMadeOnUnix | kVersion);
        putCommon(directory, e, method, crc, data.size());
        put16(directory, 0);  // comment length
        put16(directory, 0);  // disk number
        put16(directory, 0);  // internal attributes
        put32(directory, kUnixMode);
        put32(directory, offset);
        directory += e.name;
    }
    // The size must be read before the directory is appended, as it is the directory's offset in
    // the end record.
    const std::uint32_t directoryAt = fits32(archive.size(), "archive");
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);  // this disk
    put16(archive, 0);  // the directory's disk
    // The count is written twice, for this disk and for the whole archive; the two agree because
    // there is only one disk.
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, fits32(directory.size(), "directory"));
    put32(archive, directoryAt);
    put16(archive, 0);  // comment length
    return archive;
}

std::vector<Entry> folderEntries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<Entry> entries;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // The link test is needed because is_regular_file follows links. Folders are skipped too,
        // so an empty folder leaves no trace in the archive.
        if (item.is_symlink() || !item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + item.path().string());
        // Names are relative to the folder with forward slashes on every platform: img/a.png below
        // the folder assets becomes "img/a.png".
        entries.push_back({item.path().lexically_relative(folder).generic_string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    return entries;
}

}  // namespace pack
