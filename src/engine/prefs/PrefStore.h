// The preference store: integer and string values by key, kept in one SQLite table across runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefFile.h"
#include "engine/prefs/SaveLock.h"

namespace engine {

// Values by key in a SQLite file (its format version stamped, see prefs::kFormatVersion), read whole at opening and
// kept in memory, so reads never touch the file. Every write, or every group of writes a Transaction holds, is one
// transaction committed to the disk before it returns.
//
// Another program may hold the file's lock for a while (a backup or sync tool): a write waits for it (lockWait a
// try, then tries again with a log line). A file that still takes no writes (locked for longer, read-only, a full
// disk) keeps the run's changes in memory, read back from there, and each later write (and commit()) tries to write
// them all back in one transaction, so they reach the file once it takes writes again. Opening waits for a lock
// too, longer, since nothing can be shown before the progress is read.
//
// One copy of the game at a time plays on a save: its lock file (SaveLock) makes open() refuse a second copy.
// A corrupt file is moved aside and a fresh store started; a file that cannot be opened at all, or stays locked at
// opening, gives a store in memory for the run, and the file is left as it is; a file of a newer format is read
// and the run's changes stay in memory. Each says so in one log line. Absent keys read as the caller's default.
class PrefStore {
public:
    class Transaction;

    // The store of this process; it lives in memory until open() is called.
    static PrefStore& instance();

    // Opens the store in a file, created when missing; an empty path means prefs.sqlite in SDL's preference folder
    // for this game (an empty XDG variable counts as unset there). False when another copy of the game plays on
    // that file: the store is then in memory, the file untouched, and the run should end with a message.
    bool open(const std::filesystem::path& file = {});
    // In the browser files live in memory: the preference folder is mounted on the browser's IndexedDB there and must
    // be loaded from it before open(); *loaded turns 1 when that is done (from the browser's event loop; at once on
    // other platforms). Each write is then saved back to IndexedDB as it happens.
    static void loadPersistentFolder(int* loaded);
    // Makes sure nothing is pending: changes kept in memory are written back to the file (waiting for a lock as
    // opening does), and in the browser the file is saved to IndexedDB. Called before the app may be ended
    // (background, termination, exit).
    void commit();
    // Closes the store and opens the same file again, as a new run does (tests of persistence).
    // A store that lives in memory because nothing was opened starts empty.
    void reopen();
    // The file opened or asked for (empty when none was); whether the values live in memory only, apart from any
    // file; whether some changes wait in memory for the file to take them.
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return inMemory_; }
    bool unsaved() const { return !unsaved_.empty(); }
    // How long one try waits for another program's lock (tests shorten it); opening tries kOpenTries times, a
    // write kWriteTries times.
    void setLockWait(std::chrono::milliseconds wait);
    static constexpr std::chrono::milliseconds kLockWait{2000};
    static constexpr int kOpenTries = 10, kWriteTries = 2;

    // The integer under key, clamped to int (with a log line); the default when the key is absent or
    // holds a string (with a log line).
    int readInt(const std::string& key, int fallback) const;
    // Stores an integer under key, replacing any value.
    void writeInt(const std::string& key, std::int64_t value);
    // The string under key; the default when the key is absent or holds an integer (with a log line).
    std::string readString(const std::string& key, const std::string& fallback) const;
    // Stores a string under key, replacing any value.
    void writeString(const std::string& key, const std::string& value);
    // True when key holds a value.
    bool contains(const std::string& key) const;
    // Removes key and its value; nothing happens when it is absent.
    void erase(const std::string& key);

private:
    PrefStore();
    // Starts an empty store in memory; why, when given, goes to the log.
    void useMemory(const std::string& why);
    // Takes the save's lock; false (the store in memory, with a log line) when another copy of the game holds it.
    bool takeSaveLock();
    // Opens file_ into db_, waiting for another program's lock, a corrupt file moved aside and a fresh one opened.
    prefs::Opened openWaiting(std::string& reason);
    // Takes what opening gave, with its log line; false when the store went to memory instead.
    bool useFile(prefs::Opened opened, const std::string& reason);
    // The value of key as this run sees it.
    prefs::Value read(const std::string& key) const;
    // Stores value under key (monostate erases it) as the state of the store allows.
    void change(const std::string& key, const prefs::Value& value);
    // Calls attempt until it is not stopped by a lock, at most tries times, with a log line per retry.
    template <class Attempt>
    prefs::Written retrying(int tries, Attempt attempt);
    // Keeps changes the file did not take in memory; the first says why in the log.
    void keepUnsaved(const prefs::Changes& changes, const std::string& why);
    // Writes every kept change to the file in one transaction, waiting up to wait a try; true when none is left.
    bool writeBack(int tries, std::chrono::milliseconds wait);
    // Saves the store's file to the browser's storage; nothing elsewhere.
    void persist() const;
    void beginGroup();
    void endGroup();

    SqliteDb db_;  // the file's connection; none in memory
    std::filesystem::path file_;
    prefs::Changes values_;  // every value, read from the file at opening and changed by each write
    SaveLock lock_;
    bool inMemory_ = true;
    bool writesBack_ = true;    // false for a file of a newer format: its kept changes are never written
    prefs::Changes unsaved_;    // changes the file has not taken yet
    bool saidUnsaved_ = false;  // the log has said that changes are kept
    prefs::Changes group_;      // the writes of the open group
    int depth_ = 0;             // Transaction scopes open
    bool groupInFile_ = false;  // the open group's writes go into the file's open transaction
    std::chrono::milliseconds lockWait_ = kLockWait;
};

// Groups the writes made while it lives into one transaction: a kill or a failure at any instant leaves all of them
// or none in the file (when the file does not take them, they are kept and written back together). Scopes nest; the
// outermost commits. Main thread.
class PrefStore::Transaction {
public:
    explicit Transaction(PrefStore& store = PrefStore::instance()) : store_(store) { store_.beginGroup(); }
    ~Transaction() { store_.endGroup(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    PrefStore& store_;
};

}  // namespace engine
