// The process's count of files opened.
#include "engine/files/OpenCount.h"

#include <atomic>

namespace engine::files {
namespace {
std::atomic<long> opened{0};  // asset reads may happen on worker threads
}  // namespace

void noteOpened() { opened.fetch_add(1, std::memory_order_relaxed); }

long openedSoFar() { return opened.load(std::memory_order_relaxed); }

}  // namespace engine::files
