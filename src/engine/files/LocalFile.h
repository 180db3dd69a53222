// Files outside the asset source and the preference store (the command line's files, screenshots, dumps, caches):
// reads bounded in size, writes whose every failure is reported, and replacement through a temporary made
// exclusively.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// Whether the last part of a path may be a symbolic link: a file the player names may be one, a file the game keeps
// for itself (a cache) may not, so a planted link never leads the game to another file.
enum class Links { Follow, Refuse };

// An open file descriptor, closed when the owner goes away; -1 holds none.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Opens a regular file for reading without waiting on it: a folder, a FIFO or a device (/dev/zero) is refused, and
// so is a link when links are refused. An empty descriptor, with why in error, when it cannot be opened.
Descriptor openRegular(const std::filesystem::path& file, Links links, std::string& error);

// Reads exactly size bytes from fd into out; false at a read error or an early end.
bool readExactly(int fd, void* out, std::size_t size);

// The whole content of a regular file of at most maxBytes bytes; nothing, with why in error, when it cannot be
// opened (see openRegular), is longer than maxBytes, or fails to read.
std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& error,
                                       Links links = Links::Follow);

// Writes bytes as the whole content of file (created, or emptied first). False, with why in error, when any step
// fails, the final close included, so a full disk is reported rather than leaving a short file unnoticed.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Writes bytes to a temporary file made exclusively in target's folder (a name no file or link had, created with
// mkstemp), then renames it over target, so target is either the old file or the whole new one. False, with why in
// error, when any step fails; the temporary is then removed.
bool replaceWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error);
// The same with the new content given in pieces, written one after the other.
bool replaceWhole(const std::filesystem::path& target, std::initializer_list<std::string_view> pieces, std::string& error);

// A size in bytes as log lines say it: "4 MiB", "1536 bytes".
std::string describeSize(std::size_t bytes);

}  // namespace engine::files
