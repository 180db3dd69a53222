// Preloaded into the game by the kill test: counts the process's disk syncs (fsync and fdatasync) and, when
// TAVREL_KILL_AT_SYNC is N > 0, ends the process with SIGKILL as the N-th sync begins, as the system killing the app
// at that instant would. With N = 0 nothing is killed; the count so far is kept in the file TAVREL_SYNC_COUNT.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<long> syncs{0};

void beforeSync() {
    const long n = ++syncs;
    const char* at = std::getenv("TAVREL_KILL_AT_SYNC");
    if (at && std::atol(at) == n) std::raise(SIGKILL);
    if (const char* file = std::getenv("TAVREL_SYNC_COUNT")) {  // written at each sync, whatever way the run ends
        if (std::FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", n);
            std::fclose(f);
        }
    }
}

template <class Sync>
Sync real(const char* name) {
    return reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    beforeSync();
    static const auto sync = real<int (*)(int)>("fsync");
    return sync(fd);
}

extern "C" int fdatasync(int fd) {
    beforeSync();
    static const auto sync = real<int (*)(int)>("fdatasync");
    return sync(fd);
}
