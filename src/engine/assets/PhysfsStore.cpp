// The asset store on PhysicsFS: a folder, or a zip archive read through an SDL stream, each under a mount point
// of its own, with its files handed out as SDL streams over PhysicsFS files.
#include "engine/assets/StoreKinds.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <cstdint>

#include "engine/assets/ZipDirectory.h"
#include "engine/runtime/Log.h"

namespace engine::assets {
namespace {
namespace fs = std::filesystem;

std::string physfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// PhysicsFS runs while a store is mounted: started with the first, stopped after the last.
int& libraryUsers() {
    static int users = 0;
    return users;
}

bool startLibrary(std::string& error) {
    if (libraryUsers() == 0 && !PHYSFS_init(nullptr)) {
        error = "PhysicsFS did not start (" + physfsError() + ")";
        return false;
    }
    ++libraryUsers();
    return true;
}

void stopLibrary() {
    if (--libraryUsers() == 0) PHYSFS_deinit();
}

// PhysicsFS reading an archive through an SDL stream; `path` opens another stream when PhysicsFS asks for a copy.
struct StreamIo {
    std::string path;
    SDL_RWops* stream;
};

StreamIo& streamOf(PHYSFS_Io* io) { return *static_cast<StreamIo*>(io->opaque); }

PHYSFS_Io* streamIo(const std::string& path);

PHYSFS_sint64 ioRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    return static_cast<PHYSFS_sint64>(SDL_RWread(streamOf(io).stream, buffer, 1, static_cast<size_t>(length)));
}
PHYSFS_sint64 ioWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}
int ioSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    return SDL_RWseek(streamOf(io).stream, static_cast<Sint64>(offset), RW_SEEK_SET) >= 0 ? 1 : 0;
}
PHYSFS_sint64 ioTell(PHYSFS_Io* io) { return SDL_RWtell(streamOf(io).stream); }
PHYSFS_sint64 ioLength(PHYSFS_Io* io) { return SDL_RWsize(streamOf(io).stream); }
PHYSFS_Io* ioDuplicate(PHYSFS_Io* io) { return streamIo(streamOf(io).path); }
int ioFlush(PHYSFS_Io*) { return 1; }
void ioDestroy(PHYSFS_Io* io) {
    SDL_RWclose(streamOf(io).stream);
    delete &streamOf(io);
    delete io;
}

// A PhysicsFS reader over the file (or Android package asset) at path, positioned at its start; nullptr when
// SDL cannot open it.
PHYSFS_Io* streamIo(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) return nullptr;
    return new PHYSFS_Io{0, new StreamIo{path, stream}, ioRead, ioWrite, ioSeek, ioTell, ioLength, ioDuplicate, ioFlush, ioDestroy};
}

// SDL streams over PhysicsFS files.
PHYSFS_File* fileOf(SDL_RWops* rw) { return static_cast<PHYSFS_File*>(rw->hidden.unknown.data1); }

Sint64 rwSize(SDL_RWops* rw) { return PHYSFS_fileLength(fileOf(rw)); }
Sint64 rwSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    PHYSFS_File* file = fileOf(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? PHYSFS_tell(file) : PHYSFS_fileLength(file);
    const Sint64 to = base + offset;
    if (base < 0 || to < 0 || !PHYSFS_seek(file, static_cast<PHYSFS_uint64>(to)))
        return SDL_SetError("asset seek failed (%s)", physfsError().c_str());
    return to;
}
size_t rwRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    const PHYSFS_sint64 got = PHYSFS_readBytes(fileOf(rw), buffer, static_cast<PHYSFS_uint64>(size) * count);
    return got > 0 ? static_cast<size_t>(got) / size : 0;
}
size_t rwWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("assets are read only");
    return 0;
}
int rwClose(SDL_RWops* rw) {
    const int closed = PHYSFS_close(fileOf(rw));
    SDL_FreeRW(rw);
    return closed ? 0 : -1;
}

SDL_RWops* fileStream(PHYSFS_File* file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        PHYSFS_close(file);
        return nullptr;
    }
    rw->size = rwSize;
    rw->seek = rwSeek;
    rw->read = rwRead;
    rw->write = rwWrite;
    rw->close = rwClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = file;
    return rw;
}

// A mounted folder or archive under "/<mount>". An archive's members are checked against the CRC-32 its directory
// gives them when they are opened: PhysicsFS itself does not, and a stored member would read damaged bytes as good.
class PhysfsStore final : public Store {
public:
    PhysfsStore(std::string mountPoint, std::string mounted, fs::path root, std::optional<MemberChecksums> checksums)
        : mount_(std::move(mountPoint)), mounted_(std::move(mounted)), root_(std::move(root)), checksums_(std::move(checksums)) {}
    ~PhysfsStore() override {
        PHYSFS_unmount(mounted_.c_str());
        stopLibrary();
    }

    std::optional<FileInfo> stat(const std::string& path) const override {
        PHYSFS_Stat info;
        if (!PHYSFS_stat(full(path).c_str(), &info) || info.filetype != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
        return FileInfo{info.filesize, std::max<PHYSFS_sint64>(info.modtime, 0)};
    }

    std::vector<std::string> files() const override {
        if (!checksums_) return filesInFolder(mounted_);  // a folder: its directory entries say which are files
        std::vector<std::string> found;
        collect("", found);
        std::sort(found.begin(), found.end());
        return found;
    }

    SDL_RWops* open(const std::string& path) const override {
        PHYSFS_File* file = stat(path) ? PHYSFS_openRead(full(path).c_str()) : nullptr;
        if (file && checksums_ && !intact(path, file)) {
            PHYSFS_close(file);
            return nullptr;
        }
        return file ? fileStream(file) : nullptr;
    }

private:
    // Whether the member reads as the bytes its CRC-32 stands for (a log line when not); file is back at its start.
    bool intact(const std::string& path, PHYSFS_File* file) const {
        const auto expected = checksums_->find(path);
        std::uint32_t crc = 0;
        char chunk[16384];
        PHYSFS_sint64 got = 0;
        while ((got = PHYSFS_readBytes(file, chunk, sizeof chunk)) > 0) crc = SDL_crc32(crc, chunk, size_t(got));
        const bool whole = got == 0 && PHYSFS_eof(file) && PHYSFS_seek(file, 0);
        if (whole && expected != checksums_->end() && expected->second == crc) return true;
        log::warn("assets: " + (root_ / path).string() + " is damaged in the archive (" +
                  (expected == checksums_->end() ? std::string("its directory does not list it")
                   : whole                       ? "its bytes do not match their CRC-32"
                                                 : "it cannot be read whole: " + physfsError()) +
                  "); it reads as missing");
        return false;
    }

    std::string full(const std::string& path) const { return path.empty() ? mount_ : mount_ + "/" + path; }

    // Adds the files under folder (a path inside the store, "" for its top) to found.
    void collect(const std::string& folder, std::vector<std::string>& found) const {
        std::vector<std::string> names;
        const auto add = [](void* into, const char*, const char* name) {
            static_cast<std::vector<std::string>*>(into)->emplace_back(name);
            return PHYSFS_ENUM_OK;
        };
        PHYSFS_enumerate(full(folder).c_str(), add, &names);
        for (const auto& name : names) {
            const std::string path = folder.empty() ? name : folder + "/" + name;
            PHYSFS_Stat info;
            if (!PHYSFS_stat(full(path).c_str(), &info)) continue;
            if (info.filetype == PHYSFS_FILETYPE_REGULAR) found.push_back(path);
            if (info.filetype == PHYSFS_FILETYPE_DIRECTORY) collect(path, found);
        }
    }

    std::string mount_, mounted_;  // mounted_: the folder's canonical path, or the archive's name
    fs::path root_;
    std::optional<MemberChecksums> checksums_;  // an archive's; none for a folder
};

// The CRC-32 of each member of the archive at path, read through an SDL stream of its own.
std::optional<MemberChecksums> checksumsOf(const std::string& path, std::string& error) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (!stream) {
        error = std::string("it cannot be opened (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    auto sums = readMemberChecksums(stream, error);
    SDL_RWclose(stream);
    return sums;
}

// Mounts root at mountPoint; the name PhysicsFS knows the mount by, or nothing with the reason in error. An archive's
// member checksums go to checksums.
std::optional<std::string> mountAt(const fs::path& root, const std::string& mountPoint, std::optional<MemberChecksums>& checksums,
                                   std::string& error) {
    std::error_code ec;
    if (fs::is_directory(root, ec)) {
        const std::string folder = fs::weakly_canonical(root, ec).string();
        if (PHYSFS_getMountPoint(folder.c_str())) {
            error = "it is mounted already";
            return std::nullopt;
        }
        if (PHYSFS_mount(folder.c_str(), mountPoint.c_str(), 1)) return folder;
        error = physfsError();
        return std::nullopt;
    }
    PHYSFS_Io* io = streamIo(root.string());
    if (!io) {
        error = std::string("it is neither a folder nor a readable file (") + SDL_GetError() + ")";
        return std::nullopt;
    }
    checksums = checksumsOf(root.string(), error);
    if (!checksums) {
        error = "not a readable zip archive (" + error + ")";
        io->destroy(io);
        return std::nullopt;
    }
    // The name PhysicsFS knows an archive by must be unique; it keeps the file's extension to pick the reader.
    const std::string name = mountPoint + ":" + root.filename().string();
    if (PHYSFS_mountIo(io, name.c_str(), mountPoint.c_str(), 1)) return name;
    error = "not a readable zip archive (" + physfsError() + ")";
    io->destroy(io);
    return std::nullopt;
}
}  // namespace

std::unique_ptr<Store> mountPhysfsStore(const fs::path& root, std::string& error) {
    static int mounts = 0;
    if (!startLibrary(error)) return nullptr;
    const std::string mountPoint = "store" + std::to_string(++mounts);
    std::optional<MemberChecksums> checksums;
    auto mounted = mountAt(root, mountPoint, checksums, error);
    if (!mounted) {
        stopLibrary();
        return nullptr;
    }
    return std::make_unique<PhysfsStore>(mountPoint, *mounted, root, std::move(checksums));
}

}  // namespace engine::assets
