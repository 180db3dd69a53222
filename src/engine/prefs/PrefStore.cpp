// The preference store's policy on its SQLite file: opening with its fallbacks, the save's lock, waiting for other
// programs' locks, changes kept until the file takes them, groups of writes, typed reads.
#include "engine/prefs/PrefStore.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <SDL.h>
#include <sqlite3.h>

#include "engine/runtime/Log.h"

extern char** environ;  // the process's environment, which POSIX leaves to the program to declare

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Mounts IndexedDB on a folder and loads its files; sets *loaded to 1 when done, whether or not that worked.
EM_JS(void, tavrel_load_persistent_folder, (const char* folder, int* loaded), {
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        err("prefs: " + path + " cannot be kept in IndexedDB (" + e + "); progress lasts this page only");
        HEAP32[loaded >> 2] = 1;
        return;
    }
    FS.syncfs(
        true, function(e) {
            if (e) err("prefs: " + path + " could not be loaded from IndexedDB (" + e + ")");
            Module.tavrelPrefsLoaded = true;
            HEAP32[loaded >> 2] = 1;
        });
});

// Saves the mounted folders to IndexedDB. A save asked for while one runs starts when it ends, so the last write
// always lands and two saves never overlap. Module.tavrelPrefsSaving is true until then.
EM_JS(void, tavrel_save_persistent_folders, (), {
    if (Module.tavrelPrefsSaving) {
        Module.tavrelPrefsSaveAgain = true;
        return;
    }
    Module.tavrelPrefsSaving = true;
    FS.syncfs(
        false, function done(e) {
            if (e) err("prefs: saving to IndexedDB failed (" + e + ")");
            if (Module.tavrelPrefsSaveAgain) {
                Module.tavrelPrefsSaveAgain = false;
                FS.syncfs(false, done);
                return;
            }
            Module.tavrelPrefsSaving = false;
        });
});
#endif

namespace engine {

namespace {
namespace fs = std::filesystem;
using prefs::Changes;
using prefs::Opened;
using prefs::Value;
using prefs::Written;

constexpr const char* kOrganisation = "tavrel";
constexpr const char* kApplication = "tavrel";
constexpr const char* kFileName = "prefs.sqlite";
// How long a write while changes are kept waits for the file: each change tries it, so the game does not stall.
constexpr std::chrono::milliseconds kQuickWait{100};

struct SdlFree {
    void operator()(char* p) const { SDL_free(p); }
};

std::string seconds(std::chrono::milliseconds wait) {
    const long long ms = wait.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// An XDG variable set to the empty string means unset (the XDG rule), but SDL would build paths from it, such as a
// preference folder under "/": such variables are unset before SDL is asked.
void unsetEmptyXdgVariables() {
    std::vector<std::string> empty;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view e(*entry);
        if (e.starts_with("XDG_") && e.ends_with('=') && e.find('=') == e.size() - 1) empty.emplace_back(e.substr(0, e.size() - 1));
    }
    for (const auto& name : empty) unsetenv(name.c_str());
}

// prefs.sqlite in SDL's preference folder for the game; empty (with a log line) when there is none.
fs::path defaultFile() {
    unsetEmptyXdgVariables();
    std::unique_ptr<char, SdlFree> folder(SDL_GetPrefPath(kOrganisation, kApplication));
    if (!folder) {
        log::warn(std::string("prefs: the platform gives no preference folder (") + SDL_GetError() + ")");
        return {};
    }
    return fs::path(folder.get()) / kFileName;
}
}  // namespace

void PrefStore::loadPersistentFolder(int* loaded) {
#ifdef __EMSCRIPTEN__
    std::unique_ptr<char, SdlFree> folder(SDL_GetPrefPath(kOrganisation, kApplication));
    if (folder) {
        std::string path = folder.get();
        while (path.size() > 1 && path.back() == '/') path.pop_back();  // a mount point has no trailing slash
        tavrel_load_persistent_folder(path.c_str(), loaded);
        return;
    }
    log::warn(std::string("prefs: the platform gives no preference folder (") + SDL_GetError() + ")");
#endif
    *loaded = 1;
}

void PrefStore::persist() const {
#ifdef __EMSCRIPTEN__
    if (!inMemory_) tavrel_save_persistent_folders();  // the file is in memory until IndexedDB has it
#endif
}

PrefStore& PrefStore::instance() {
    static PrefStore store;
    return store;
}

PrefStore::PrefStore() { useMemory(""); }

template <class Attempt>
Written PrefStore::retrying(int tries, Attempt attempt) {
    Written w = attempt();
    for (int tried = 1; w == Written::Locked && tried < tries; ++tried) {
        log::warn("prefs: " + file_.string() + " is locked by another program; waited " + seconds(lockWait_) + ", trying again (" +
                  std::to_string(tried + 1) + " of " + std::to_string(tries) + ")");
        w = attempt();
    }
    return w;
}

bool PrefStore::open(const fs::path& file) {
    writeBack(1, lockWait_);  // the last try for changes still kept from the file open until now
    db_.reset();
    unsaved_.clear();
    group_.clear();
    depth_ = 0;
    groupInFile_ = false;
    writesBack_ = true;
    saidUnsaved_ = false;
    file_ = file.empty() ? defaultFile() : file;
    if (file_.empty()) {
        useMemory("no preference folder");
        return true;
    }
    if (!takeSaveLock()) return false;
    std::string reason;
    if (!useFile(openWaiting(reason), reason)) return true;
    // The values are read once, whole: a read later in the run cannot be stopped by another program's lock and
    // answer a default in place of the progress.
    if (retrying(kOpenTries, [&] { return prefs::readAll(db_.get(), values_, reason); }) != Written::Done) {
        useMemory("its values cannot be read: " + reason);
        return true;
    }
    inMemory_ = false;
    return true;
}

bool PrefStore::takeSaveLock() {
    std::string reason;
    const SaveLock::State locked = lock_.take(file_, reason);
    if (locked == SaveLock::State::NotMade)
        log::info("prefs: no lock file beside " + file_.string() + " (" + reason + "); a second copy of the game would not be noticed");
    if (locked != SaveLock::State::TakenByAnother) return true;
    useMemory("");
    log::warn("prefs: " + file_.string() + " is in use by another copy of the game (" + SaveLock::fileOf(file_).string() +
              " is locked); one copy at a time plays on a save");
    return false;
}

Opened PrefStore::openWaiting(std::string& reason) {
    Opened opened = Opened::Locked;
    retrying(kOpenTries, [&] {
        opened = prefs::openFile(file_.string(), db_, int(lockWait_.count()), reason);
        return opened == Opened::Locked ? Written::Locked : Written::Done;
    });
    if (opened != Opened::Corrupt) return opened;
    db_.reset();
    fs::path aside;
    std::string error;
    if (!prefs::moveAside(file_, aside, error)) {
        reason = "it is corrupt (" + reason + ") and cannot be moved aside: " + error;
        return Opened::Unavailable;
    }
    log::warn("prefs: " + file_.string() + " is corrupt (" + reason + "); moved it to " + aside.string() +
              " and started a fresh store with defaults");
    return prefs::openFile(file_.string(), db_, int(lockWait_.count()), reason);
}

bool PrefStore::useFile(Opened opened, const std::string& reason) {
    switch (opened) {
        case Opened::Writable: log::info("prefs: using " + file_.string()); return true;
        case Opened::ReadOnly:
            saidUnsaved_ = true;
            log::warn("prefs: cannot save to " + file_.string() + " (" + reason +
                      "); its values are read, and this run's changes are kept in memory and written to it once it takes writes");
            return true;
        case Opened::Newer:
            writesBack_ = false;
            log::warn("prefs: " + file_.string() + " is read but not written: " + reason + "; this run's changes are kept in memory only");
            return true;
        case Opened::Locked:
            useMemory("it stayed locked by another program for " + seconds(lockWait_ * kOpenTries) + "; the file is left as it is");
            return false;
        default: useMemory(reason); return false;
    }
}

void PrefStore::reopen() {
    if (file_.empty())
        useMemory("");
    else
        open(file_);
}

void PrefStore::setLockWait(std::chrono::milliseconds wait) {
    lockWait_ = wait;
    if (db_) sqlite3_busy_timeout(db_.get(), int(wait.count()));
}

void PrefStore::useMemory(const std::string& why) {
    if (!why.empty())
        log::warn("prefs: cannot open " + (file_.empty() ? std::string("a preference file") : file_.string()) + " (" + why +
                  "); values are kept in memory for this run only");
    lock_.release();
    db_.reset();
    values_.clear();
    inMemory_ = true;
}

void PrefStore::keepUnsaved(const Changes& changes, const std::string& why) {
    if (!saidUnsaved_)
        log::warn("prefs: cannot save to " + file_.string() + " (" + why +
                  "); this run's changes are kept in memory and written to it once it takes writes again");
    saidUnsaved_ = true;
    for (const auto& [key, value] : changes) unsaved_.insert_or_assign(key, value);
}

bool PrefStore::writeBack(int tries, std::chrono::milliseconds wait) {
    if (unsaved_.empty() || inMemory_ || !writesBack_ || depth_ > 0) return unsaved_.empty();
    std::string reason;
    // A connection opened read-only stays so: a file that became writable again needs a new one.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        SqliteDb fresh;
        if (prefs::openFile(file_.string(), fresh, int(wait.count()), reason) != Opened::Writable) return false;
        db_ = std::move(fresh);
    }
    sqlite3_busy_timeout(db_.get(), int(wait.count()));
    const Written w = retrying(tries, [&] { return prefs::write(db_.get(), unsaved_, reason); });
    sqlite3_busy_timeout(db_.get(), int(lockWait_.count()));
    if (w != Written::Done) return false;
    log::info("prefs: " + file_.string() + " takes writes again; the " + std::to_string(unsaved_.size()) +
              " changes kept in memory are saved to it");
    unsaved_.clear();
    saidUnsaved_ = false;
    persist();
    return true;
}

void PrefStore::commit() {
    writeBack(kOpenTries, lockWait_);
    persist();
}

void PrefStore::change(const std::string& key, const Value& value) {
    if (std::holds_alternative<std::monostate>(value))
        values_.erase(key);
    else
        values_.insert_or_assign(key, value);
    if (inMemory_) return;
    std::string reason;
    const Changes one{{key, value}};
    if (depth_ > 0) {
        group_.insert_or_assign(key, value);
        if (!groupInFile_) {
            unsaved_.insert_or_assign(key, value);
        } else if (prefs::writeInside(db_.get(), one, reason) != Written::Done) {
            // The group cannot be finished in the file: all of it is kept, to be written back whole.
            prefs::rollback(db_.get());
            groupInFile_ = false;
            keepUnsaved(group_, reason);
        }
        return;
    }
    if (!unsaved_.empty() || !writesBack_) {
        unsaved_.insert_or_assign(key, value);
        writeBack(1, std::min(kQuickWait, lockWait_));
        return;
    }
    if (retrying(kWriteTries, [&] { return prefs::write(db_.get(), one, reason); }) == Written::Done)
        persist();
    else
        keepUnsaved(one, reason);
}

void PrefStore::beginGroup() {
    if (depth_++ > 0) return;
    group_.clear();
    groupInFile_ = false;
    if (inMemory_ || !unsaved_.empty() || !writesBack_) return;
    std::string reason;
    if (retrying(kWriteTries, [&] { return prefs::begin(db_.get(), reason); }) == Written::Done)
        groupInFile_ = true;
    else
        keepUnsaved({}, reason);
}

void PrefStore::endGroup() {
    if (--depth_ > 0) return;
    if (groupInFile_) {
        groupInFile_ = false;
        std::string reason;
        if (retrying(kWriteTries, [&] { return prefs::commitOpen(db_.get(), reason); }) == Written::Done) {
            group_.clear();
            persist();
            return;
        }
        prefs::rollback(db_.get());
        keepUnsaved(group_, reason);
    }
    group_.clear();
    writeBack(1, std::min(kQuickWait, lockWait_));
}

Value PrefStore::read(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? Value() : it->second;
}

int PrefStore::readInt(const std::string& key, int fallback) const {
    const Value value = read(key);
    if (std::holds_alternative<std::monostate>(value)) return fallback;
    const auto* n = std::get_if<std::int64_t>(&value);
    if (!n) {
        log::warn("prefs: \"" + key + "\" holds a string, not an integer; using the default " + std::to_string(fallback));
        return fallback;
    }
    if (*n >= INT_MIN && *n <= INT_MAX) return int(*n);
    const int clamped = *n < 0 ? INT_MIN : INT_MAX;
    log::warn("prefs: \"" + key + "\" holds " + std::to_string(*n) + ", beyond an int; using " + std::to_string(clamped));
    return clamped;
}

std::string PrefStore::readString(const std::string& key, const std::string& fallback) const {
    const Value value = read(key);
    if (std::holds_alternative<std::monostate>(value)) return fallback;
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    log::warn("prefs: \"" + key + "\" holds an integer, not a string; using the default \"" + fallback + "\"");
    return fallback;
}

void PrefStore::writeInt(const std::string& key, std::int64_t value) { change(key, Value(value)); }

void PrefStore::writeString(const std::string& key, const std::string& value) { change(key, Value(value)); }

bool PrefStore::contains(const std::string& key) const { return !std::holds_alternative<std::monostate>(read(key)); }

void PrefStore::erase(const std::string& key) { change(key, Value()); }

}  // namespace engine
