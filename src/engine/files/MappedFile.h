// A regular file's bytes mapped read-only into memory: the pages come straight from the system's file cache, with
// no fresh memory to fault in and no copy, which makes reading a raster of megabytes a tenth of a millisecond.
#pragma once

#include <cstddef>

namespace engine::files {

class MappedFile {
public:
    MappedFile() = default;
    // Maps size bytes of fd from its start, every page at once; empty when it cannot be mapped.
    MappedFile(int fd, std::size_t size);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine::files
