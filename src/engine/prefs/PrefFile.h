// The preference store's SQLite file: opening and checking it, its format version, moving a corrupt one aside,
// reading a value, and writing changes in one transaction. The policy around it (fallbacks, waiting for locks,
// changes kept until the file takes them) is PrefStore's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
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

namespace prefs {

// The format of the store, kept in the file's user_version: 0 is a file from before versions (the same one table),
// 1 the same table with its version stamped. A file of a later format is read but never written.
inline constexpr int kFormatVersion = 1;

using Value = std::variant<std::monostate, std::int64_t, std::string>;  // monostate: absent, or erased
using Changes = std::map<std::string, Value, std::less<>>;              // key to its (new) value

// What opening a store file found. Locked: another program holds a lock beyond the connection's busy timeout.
enum class Opened { Writable, ReadOnly, Newer, Corrupt, Locked, Unavailable };
// What a write came to. Locked: stopped by another program's lock (the write may be tried again).
enum class Written { Done, Locked, Failed };

// Opens the store at target (a file, created when missing, or ":memory:"), waiting up to waitMs for another
// program's lock, checks it, and makes its table and stamps its format version when it can be written. db holds
// the connection unless the outcome is Corrupt or Unavailable; reason says why it is not Writable.
Opened openFile(const std::string& target, SqliteDb& db, int waitMs, std::string& reason);

// Renames a corrupt store, and the journal files beside it, to "<file>.corrupt-<time>" without overwriting an
// earlier one; the old file is never deleted, it may hold progress worth recovering. False with the error.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& error);

// What a store is read with at most: the game keeps some hundreds of keys, its longest value a few KB.
inline constexpr std::size_t kMaxKeys = 100'000;
inline constexpr std::size_t kMaxValueBytes = 64 * 1024;

// Every stored value into values (emptied first). Locked or Failed, with the reason, when the table cannot be read
// whole; a value that is neither an integer nor a string or longer than kMaxValueBytes, and the keys past kMaxKeys,
// are left out with a log line.
Written readAll(sqlite3* db, Changes& values, std::string& reason);

// Writes the changes in one transaction of their own (rolled back when one fails).
Written write(sqlite3* db, const Changes& changes, std::string& reason);
// Starts a transaction that takes the write lock at once, so the writes in it are not stopped by a lock.
Written begin(sqlite3* db, std::string& reason);
// Writes the changes inside the open transaction.
Written writeInside(sqlite3* db, const Changes& changes, std::string& reason);
// Commits the open transaction; Locked leaves it open, to be committed again.
Written commitOpen(sqlite3* db, std::string& reason);
// Rolls back the open transaction, if one is open.
void rollback(sqlite3* db);

}  // namespace prefs
}  // namespace engine
