// The lock that keeps a save to one copy of the game at a time: a lock file beside the preference file.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Holds an exclusive lock on "<save>.lock" (flock, released by the system when the process ends, however it ends).
// Two copies of the game on one save would each write progress from their own view of it and undo each other's
// wins, so a second copy finds the lock taken and is refused. A save whose lock file cannot be made (a read-only
// folder) is used without one. Not in the browser, which keeps the save in its own storage.
class SaveLock {
public:
    enum class State { None, Held, TakenByAnother, NotMade };

    SaveLock() = default;
    ~SaveLock() { release(); }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Takes the lock of a save, letting go of any held; what came of it, with the reason in error when not Held.
    State take(const std::filesystem::path& save, std::string& error);
    void release();
    // The lock file of a save.
    static std::filesystem::path fileOf(const std::filesystem::path& save);

private:
    int fd_ = -1;
};

}  // namespace engine
