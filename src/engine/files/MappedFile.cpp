// Read-only file mappings.
#include "engine/files/MappedFile.h"

#include <sys/mman.h>

#include <utility>

namespace engine::files {

// Owns at most one mapping: the constructor makes it, a move hands it over and leaves the source
// empty, and the destructor unmaps it. A size of 0 or a failed mmap leaves data_ null, which reads
// as empty.
MappedFile::MappedFile(int fd, std::size_t size) {
    if (size == 0) return;
#ifdef MAP_POPULATE
    constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;  // one call maps every page instead of a fault per page
#else
    constexpr int kFlags = MAP_PRIVATE;
#endif
    void* mapped = ::mmap(nullptr, size, PROT_READ, kFlags, fd, 0);
    if (mapped == MAP_FAILED) return;
    data_ = mapped;
    size_ = size;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this test a self-move would unmap the pages it is meant to keep.
    if (this != &other) {
        if (data_) ::munmap(data_, size_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace engine::files
