// Bounded reads, checked writes and exclusive temporaries on POSIX file descriptors.
#include "engine/files/LocalFile.h"

#include "engine/files/OpenCount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::files {
namespace fs = std::filesystem;
namespace {
std::string lastError() { return std::strerror(errno); }

// Writes all of bytes to fd, going on after partial writes and interruptions.
bool writeAll(int fd, std::string_view bytes, std::string& error) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error = wrote < 0 ? lastError() : "nothing could be written";
            return false;
        }
        done += std::size_t(wrote);
    }
    return true;
}

// Closes fd, reporting the close's own failure (where some file systems report a full disk).
bool closeChecked(int fd, std::string& error) {
    if (::close(fd) == 0) return true;
    error = lastError();
    return false;
}
}  // namespace

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Descriptor openRegular(const fs::path& file, Links links, std::string& error) {
    // O_NONBLOCK: opening a FIFO with no writer would wait forever; the file is checked before anything is read.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    noteOpened();
    Descriptor fd(::open(file.c_str(), flags));
    if (!fd) {
        error = errno == ELOOP ? "it is a symbolic link" : lastError();
        return Descriptor();
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = lastError();
        return Descriptor();
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return Descriptor();
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readExactly(int fd, void* out, std::size_t size) {
    auto* into = static_cast<char*>(out);
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = ::read(fd, into + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += std::size_t(got);
    }
    return true;
}

std::optional<std::string> readBounded(const fs::path& file, std::size_t maxBytes, std::string& error, Links links) {
    const Descriptor fd = openRegular(file, links, error);
    if (!fd) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = lastError();
            return std::nullopt;
        }
        if (got == 0) return bytes;
        // The bound holds while reading, not only by the size the file gave when opened: it may still be growing.
        if (bytes.size() + std::size_t(got) > maxBytes) {
            error = "it is longer than " + describeSize(maxBytes);
            return std::nullopt;
        }
        bytes.append(chunk, std::size_t(got));
    }
}

bool writeWhole(const fs::path& file, std::string_view bytes, std::string& error) {
    noteOpened();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = lastError();
        return false;
    }
    const bool wrote = writeAll(fd, bytes, error);
    return closeChecked(fd, error) && wrote;
}

bool replaceWhole(const fs::path& target, std::string_view bytes, std::string& error) { return replaceWhole(target, {bytes}, error); }

bool replaceWhole(const fs::path& target, std::initializer_list<std::string_view> pieces, std::string& error) {
    std::string pattern = (target.parent_path() / (target.filename().string() + ".XXXXXX")).string();
    noteOpened();
    const int fd = ::mkstemp(pattern.data());  // O_CREAT | O_EXCL: never an existing file, never through a link
    if (fd < 0) {
        error = lastError();
        return false;
    }
    bool wrote = true;
    for (const std::string_view piece : pieces) wrote = wrote && writeAll(fd, piece, error);
    if (closeChecked(fd, error) && wrote && ::rename(pattern.c_str(), target.c_str()) == 0) return true;
    if (error.empty()) error = lastError();
    ::unlink(pattern.c_str());
    return false;
}

std::string describeSize(std::size_t bytes) {
    constexpr std::size_t kMiB = 1024 * 1024, kKiB = 1024;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine::files
