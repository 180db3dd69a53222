// Taking the save's lock file with flock, without waiting.
#include "engine/prefs/SaveLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::filesystem::path SaveLock::fileOf(const std::filesystem::path& save) { return save.string() + ".lock"; }

SaveLock::State SaveLock::take(const std::filesystem::path& save, std::string& error) {
    release();
#ifdef __EMSCRIPTEN__
    (void)save;
    (void)error;
    return State::None;
#else
    // No link is followed to the lock file: it is made in the save's own folder or not at all.
    fd_ = ::open(fileOf(save).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return State::NotMade;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return State::Held;
    const bool taken = errno == EWOULDBLOCK;
    error = taken ? "another copy of the game holds it" : std::strerror(errno);
    release();
    return taken ? State::TakenByAnother : State::NotMade;
#endif
}

void SaveLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace engine
