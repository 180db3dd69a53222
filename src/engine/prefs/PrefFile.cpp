// SQLite statements of the preference file: the checks at opening, the format version, typed reads and writes.
#include "engine/prefs/PrefFile.h"

#include <ctime>
#include <optional>
#include <system_error>

#include <sqlite3.h>

#include "engine/runtime/Log.h"

namespace engine {

// Puts the SQLite C calls of the preference store behind functions that answer with an Opened or
// Written value and a reason text. Opening checks the file before anything is written to it, then
// settles whether it can be written, only read, or not used. After that the table is copied whole
// into a map, and changes go in through begin, writeInside and commitOpen, which write runs as one
// unit. Failures are sorted by the connection's last error, so it has to be read before another
// call on that connection replaces it.
void SqliteClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace prefs {
namespace {
namespace fs = std::filesystem;

// Ends a statement on each early return; one left unfinalized would keep its connection alive even
// after sqlite3_close_v2.
struct StatementFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no store is open"; }

// The low byte is the primary result code, so extended codes count too: SQLITE_BUSY_SNAPSHOT is
// 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool lockedCode(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// A prepared statement; nullptr when it cannot be prepared (sqlite3_errmsg says why).
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so text must outlive the
// statement's use of it. The byte length is passed, so a zero byte inside the text does not end
// it.
void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

// The last failure on db as an outcome of opening: corrupt when the file is not a database or is damaged, locked
// when another program holds it, unavailable for any other cause (a missing folder, no permission).
Opened failure(sqlite3* db, std::string& reason) {
    reason = errorOf(db);
    const int code = sqlite3_errcode(db) & 0xff;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Opened::Corrupt;
    return lockedCode(code) ? Opened::Locked : Opened::Unavailable;
}

Written writeFailure(sqlite3* db, std::string& reason) {
    reason = errorOf(db);
    return lockedCode(sqlite3_errcode(db)) ? Written::Locked : Written::Failed;
}

// The single integer a pragma or query answers; nothing when it fails.
std::optional<std::int64_t> integerOf(sqlite3* db, const char* sql) {
    Statement s = prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

// Now in UTC as 20240131-235959, for the names of files moved aside.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
// The value column has no declared type, so SQLite stores integers and text as they were bound,
// and readAll can tell them apart by column type.
constexpr const char* kMakeTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Makes the table of a new file and stamps the format version, in one transaction.
Written stampVersion(sqlite3* db, std::string& reason) {
    const std::string sql =
        std::string("BEGIN IMMEDIATE;") + kMakeTable + "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return Written::Done;
    // The error is taken before the rollback, which would replace it. sqlite3_exec stops at the
    // first failing statement and may leave the transaction open.
    const Written failed = writeFailure(db, reason);
    rollback(db);
    return failed;
}
}  // namespace

Opened openFile(const std::string& target, SqliteDb& db, int waitMs, std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; owning it before rc is
    // checked gets it closed in that case too.
    db.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Opened::Unavailable;
    }
    // Set before the first statement, because quick_check already reads the file and can meet
    // another program's lock.
    sqlite3_busy_timeout(raw, waitMs);
    Statement check = prepare(raw, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return failure(raw, reason);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // A sound file answers with the single row "ok"; otherwise the first row describes damage and
    // becomes the reason.
    if (!verdict || std::string(verdict) != "ok") {
        reason = std::string("damaged: ") + (verdict ? verdict : "no verdict");
        return Opened::Corrupt;
    }
    // The check was stepped to a row but not to its end, so its read is still open; finalizing it
    // ends that read before the stamping.
    check.reset();
    // FULL synchronisation: each transaction reaches the disk before its commit returns.
    if (sqlite3_exec(raw, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return failure(raw, reason);
    const auto version = integerOf(raw, "PRAGMA user_version");
    const auto hasTable = integerOf(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!version || !hasTable) return failure(raw, reason);
    // Preparing the query reads no rows but fails if a column is missing. With format 1 known,
    // such a file at version 0 is Corrupt, which PrefStore moves aside, while one at version 2 is
    // Unavailable and stays in place.
    if (*hasTable && !prepare(raw, "SELECT key, value FROM prefs")) {
        reason = "its prefs table is not ours: " + errorOf(raw);
        return *version > kFormatVersion ? Opened::Unavailable : Opened::Corrupt;  // a later format may have changed it
    }
    // Tested ahead of the stamping below, so a later format's version is never lowered.
    if (*version > kFormatVersion) {
        reason = "it was written by a newer version of the game (format " + std::to_string(*version) + "; this one knows up to " +
                 std::to_string(kFormatVersion) + ")";
        return *hasTable ? Opened::Newer : Opened::Unavailable;
    }
    // SQLite may fall back to a read-only connection when the file refuses writing, so a
    // successful open does not prove that writes will work.
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
    if (!readOnly && *version < kFormatVersion) {
        const Written stamped = stampVersion(raw, reason);
        // Kept apart from Failed so that the caller can open again once the lock is gone.
        if (stamped == Written::Locked) return Opened::Locked;
        // A file that takes no writes now (a full disk) is still read, if it holds the table; it is stamped next time.
        if (stamped == Written::Failed) return *hasTable ? Opened::ReadOnly : Opened::Unavailable;
        return Opened::Writable;
    }
    if (!readOnly) return Opened::Writable;
    reason = "the file is read-only";
    return *hasTable ? Opened::ReadOnly : Opened::Unavailable;
}

// The connection to the file should be closed first, as PrefStore does, so that nothing still
// works on the file under its old name.
bool moveAside(const fs::path& file, fs::path& target, std::string& error) {
    const std::string suffix = ".corrupt-" + timestamp();
    std::error_code ec;
    target = fs::path(file.string() + suffix);
    // Timestamps are exact only to the second, so a second file in the same second gets "-2", the
    // next "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = fs::path(file.string() + suffix + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // SQLite finds these files by the database's name; a journal left behind could be applied to
    // the fresh store made at the old path. A failed move is only logged, since the main file has
    // already gone.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        if (!fs::exists(file.string() + side, ec)) continue;
        fs::rename(file.string() + side, target.string() + side, ec);
        if (ec) log::warn("prefs: cannot move " + file.string() + side + " aside (" + ec.message() + ")");
    }
    return true;
}

Written readAll(sqlite3* db, Changes& values, std::string& reason) {
    values.clear();
    Statement s = prepare(db, "SELECT key, value FROM prefs");
    if (!s) return writeFailure(db, reason);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        const std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(s.get(), 0)));
        // Checked before a row is added, so exactly kMaxKeys entries fit; rows skipped below do
        // not count towards the limit.
        if (values.size() >= kMaxKeys) {
            log::warn("prefs: the store holds more than " + std::to_string(kMaxKeys) + " keys; the rest read as their defaults");
            break;
        }
        // The limit is inclusive: 65536 bytes are kept, 65537 are skipped.
        if (sqlite3_column_bytes(s.get(), 1) > int(kMaxValueBytes)) {
            log::warn("prefs: \"" + key.substr(0, 64) + "\" holds more than " + std::to_string(kMaxValueBytes) +
                      " bytes; it reads as its default");
            continue;
        }
        switch (sqlite3_column_type(s.get(), 1)) {
            case SQLITE_INTEGER: values[key] = std::int64_t(sqlite3_column_int64(s.get(), 1)); break;
            case SQLITE_TEXT:
                values[key] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1)), size_t(sqlite3_column_bytes(s.get(), 1)));
                break;
            default: log::warn("prefs: \"" + key + "\" holds neither an integer nor a string; it reads as its default");
        }
    }
    // SQLITE_ROW remains when the key limit ended the loop early, which counts as success. Any
    // other code empties the map, so a partial read is not mistaken for the whole store.
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return Written::Done;
    values.clear();
    return writeFailure(db, reason);
}

Written begin(sqlite3* db, std::string& reason) {
    return sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? Written::Done : writeFailure(db, reason);
}

// Prepares both statements once and reuses them for each change. On failure the transaction stays
// open with the earlier changes in it, and the caller must roll back.
Written writeInside(sqlite3* db, const Changes& changes, std::string& reason) {
    Statement upsert = prepare(db, kUpsert), erase = prepare(db, kDelete);
    if (!upsert || !erase) return writeFailure(db, reason);
    for (const auto& [key, value] : changes) {
        sqlite3_stmt* s = std::holds_alternative<std::monostate>(value) ? erase.get() : upsert.get();
        // A statement that has been stepped must be reset before it takes new bindings; on the
        // first use this does nothing.
        sqlite3_reset(s);
        bindText(s, 1, key);
        // An erased key holds monostate, so neither branch runs, which suits the delete statement
        // with its single parameter.
        if (const auto* n = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(s, 2, *n);
        if (const auto* text = std::get_if<std::string>(&value)) bindText(s, 2, *text);
        if (sqlite3_step(s) != SQLITE_DONE) return writeFailure(db, reason);
    }
    return Written::Done;
}

Written commitOpen(sqlite3* db, std::string& reason) {
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? Written::Done : writeFailure(db, reason);
}

void rollback(sqlite3* db) {
    // Autocommit is off only inside a transaction. SQLite ends the transaction itself after some
    // errors, such as a full disk, and a ROLLBACK would then fail.
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Each step runs only if the one before succeeded, and reason keeps the first failure. A commit
// stopped by a lock is rolled back as well, so a retry starts again from begin with all the
// changes.
Written write(sqlite3* db, const Changes& changes, std::string& reason) {
    Written w = begin(db, reason);
    if (w == Written::Done) w = writeInside(db, changes, reason);
    if (w == Written::Done) w = commitOpen(db, reason);
    if (w != Written::Done) rollback(db);
    return w;
}

}  // namespace prefs
}  // namespace engine
