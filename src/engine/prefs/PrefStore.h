// The preference store: integer and string values by key, kept in one SQLite table across runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// Owner of an open SQLite connection: closes it when it goes away.
struct SqliteClose {
    void operator()(sqlite3* db) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteClose>;

// Values by key in a SQLite file. Every write is its own transaction, committed to the disk before it
// returns. A corrupt file is moved aside and a fresh store started; a file that cannot be opened at all
// gives a store in memory for the run; a file that opens but takes no writes (read-only, or failing later)
// has its values copied into memory, where the run goes on. Each says so in one log line. Absent keys read
// as the caller's default.
class PrefStore {
public:
    // The store of this process; it lives in memory until open() is called.
    static PrefStore& instance();

    // Opens the store in a file, created when missing; an empty path means prefs.sqlite in SDL's
    // preference folder for this game.
    void open(const std::filesystem::path& file = {});
    // In the browser files live in memory: the preference folder is mounted on the browser's IndexedDB there and must
    // be loaded from it before open(); *loaded turns 1 when that is done (from the browser's event loop; at once on
    // other platforms). Each write is then saved back to IndexedDB as it happens.
    static void loadPersistentFolder(int* loaded);
    // Makes sure nothing is pending: an open transaction is committed (every write commits its own, so there is none
    // unless a caller began one), and in the browser the file is saved to IndexedDB. Called before the app may be
    // ended (background, termination, exit).
    void commit();
    // Closes the store and opens the same file again, as a new run does (tests of persistence).
    // A store that lives in memory because nothing was opened starts empty.
    void reopen();
    // The file opened or asked for (empty when none was), and whether the values live in memory instead.
    const std::filesystem::path& file() const { return file_; }
    bool inMemory() const { return inMemory_; }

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
    using Value = std::variant<std::monostate, std::int64_t, std::string>;  // monostate: absent

    PrefStore();
    // Starts an empty store in memory; why, when given, goes to the log.
    void useMemory(const std::string& why);
    // Moves the open file's values into a store in memory; why goes to the log.
    void keepInMemory(const std::string& why);
    // The stored value of key; absent as well when it cannot be read.
    Value read(const std::string& key) const;
    // Saves the store's file to the browser's storage; nothing elsewhere.
    void persist() const;
    // Runs a statement on key (and a value) that returns no rows; a log line says what failed.
    void run(const char* sql, const std::string& key, const Value* value, const char* doing);

    SqliteDb db_;
    std::filesystem::path file_;
    bool inMemory_ = true;
};

}  // namespace engine
