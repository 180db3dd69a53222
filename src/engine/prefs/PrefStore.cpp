// The preference store on SQLite: opening with its fallbacks, moving corrupt files aside, typed reads.
#include "engine/prefs/PrefStore.h"

#include <climits>
#include <ctime>
#include <system_error>

#include <SDL.h>
#include <sqlite3.h>

#include "engine/runtime/Log.h"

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

constexpr const char* kOrganisation = "tavrel";
constexpr const char* kApplication = "tavrel";
constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kMemory = ":memory:";

struct StatementFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

struct SdlFree {
    void operator()(char* p) const { SDL_free(p); }
};

enum class Outcome { Open, ReadOnly, Corrupt, Unavailable };

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "no store is open"; }

// A prepared statement; nullptr when it cannot be prepared (sqlite3_errmsg says why).
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_STATIC);
}

// The last failure on db: corrupt when the file is not a database or is damaged, unavailable for any
// other cause (a missing folder, no permission, a lock held by another process).
Outcome failure(sqlite3* db, std::string& reason) {
    reason = errorOf(db);
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Unavailable;
}

// Opens a store file (or one in memory) and checks that it is a readable preference store; a healthy
// database whose prefs table is not ours counts as corrupt too.
Outcome openStore(const std::string& target, SqliteDb& db, std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return Outcome::Unavailable;
    }
    Statement check = prepare(raw, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return failure(raw, reason);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") {
        reason = std::string("damaged: ") + (verdict ? verdict : "no verdict");
        return Outcome::Corrupt;
    }
    check.reset();
    // FULL synchronisation: each write's own transaction reaches the disk before the write returns.
    const char* setup =
        "PRAGMA synchronous = FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    if (sqlite3_exec(raw, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return failure(raw, reason);
    if (!prepare(raw, "SELECT key, value FROM prefs")) {
        reason = "its prefs table is not ours: " + errorOf(raw);
        return Outcome::Corrupt;
    }
    if (sqlite3_db_readonly(raw, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::ReadOnly;
    }
    return Outcome::Open;
}

// Copies every stored value of one store into another (both open, the target's table made).
bool copyValues(sqlite3* from, sqlite3* to) {
    Statement select = prepare(from, "SELECT key, value FROM prefs");
    Statement insert = prepare(to, kUpsert);
    if (!select || !insert) return false;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        sqlite3_bind_value(insert.get(), 1, sqlite3_column_value(select.get(), 0));
        sqlite3_bind_value(insert.get(), 2, sqlite3_column_value(select.get(), 1));
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
        sqlite3_reset(insert.get());
    }
    return true;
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

// Renames a corrupt store, and the journal files beside it, to "<file>.corrupt-<time>" without
// overwriting an earlier one. The old file is never deleted: it may hold progress worth recovering.
bool moveAside(const fs::path& file, fs::path& target, std::string& error) {
    const std::string suffix = ".corrupt-" + timestamp();
    std::error_code ec;
    target = fs::path(file.string() + suffix);
    for (int n = 2; fs::exists(target, ec); ++n) target = fs::path(file.string() + suffix + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        if (!fs::exists(file.string() + side, ec)) continue;
        fs::rename(file.string() + side, target.string() + side, ec);
        if (ec) log::warn("prefs: cannot move " + file.string() + side + " aside (" + ec.message() + ")");
    }
    return true;
}

// prefs.sqlite in SDL's preference folder for the game; empty (with a log line) when there is none.
fs::path defaultFile() {
    std::unique_ptr<char, SdlFree> folder(SDL_GetPrefPath(kOrganisation, kApplication));
    if (!folder) {
        log::warn(std::string("prefs: the platform gives no preference folder (") + SDL_GetError() + ")");
        return {};
    }
    return fs::path(folder.get()) / kFileName;
}
}  // namespace

void SqliteClose::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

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

void PrefStore::commit() {
    if (db_ && !sqlite3_get_autocommit(db_.get()) && sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        log::warn("prefs: cannot commit the open transaction (" + errorOf(db_.get()) + ")");
    persist();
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

void PrefStore::open(const fs::path& file) {
    db_.reset();
    file_ = file.empty() ? defaultFile() : file;
    if (file_.empty()) return useMemory("no preference folder");
    std::string reason;
    Outcome outcome = openStore(file_.string(), db_, reason);
    if (outcome == Outcome::Corrupt) {
        db_.reset();
        fs::path aside;
        std::string error;
        if (!moveAside(file_, aside, error)) return useMemory("it is corrupt (" + reason + ") and cannot be moved aside: " + error);
        log::warn("prefs: " + file_.string() + " is corrupt (" + reason + "); moved it to " + aside.string() +
                  " and started a fresh store with defaults");
        outcome = openStore(file_.string(), db_, reason);
    }
    if (outcome == Outcome::ReadOnly) return keepInMemory(reason);
    if (outcome != Outcome::Open) return useMemory(reason);
    inMemory_ = false;
    log::info("prefs: using " + file_.string());
}

void PrefStore::reopen() {
    if (file_.empty())
        useMemory("");
    else
        open(file_);
}

void PrefStore::useMemory(const std::string& why) {
    if (!why.empty())
        log::warn("prefs: cannot open " + (file_.empty() ? std::string("a preference file") : file_.string()) + " (" + why +
                  "); values are kept in memory for this run only");
    std::string reason;
    if (openStore(kMemory, db_, reason) != Outcome::Open)
        log::warn("prefs: no store at all (" + reason + "); every key reads as its default");
    inMemory_ = true;
}

void PrefStore::keepInMemory(const std::string& why) {
    SqliteDb file = std::move(db_);
    useMemory("");
    const bool copied = copyValues(file.get(), db_.get());
    log::warn("prefs: cannot save to " + file_.string() + " (" + why + "); " + (copied ? "its values are" : "what could be read is") +
              " kept in memory and saved there for this run only");
}

PrefStore::Value PrefStore::read(const std::string& key) const {
    Statement s = prepare(db_.get(), "SELECT value FROM prefs WHERE key = ?1");
    if (s) bindText(s.get(), 1, key);
    const int rc = s ? sqlite3_step(s.get()) : SQLITE_ERROR;
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) {
        log::warn("prefs: cannot read \"" + key + "\" (" + errorOf(db_.get()) + "), using the default");
        return {};
    }
    switch (sqlite3_column_type(s.get(), 0)) {
        case SQLITE_INTEGER: return Value(std::int64_t(sqlite3_column_int64(s.get(), 0)));
        case SQLITE_TEXT:
            return Value(
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), size_t(sqlite3_column_bytes(s.get(), 0))));
        default: log::warn("prefs: \"" + key + "\" holds neither an integer nor a string, using the default"); return {};
    }
}

void PrefStore::run(const char* sql, const std::string& key, const Value* value, const char* doing) {
    Statement s = prepare(db_.get(), sql);
    if (s) bindText(s.get(), 1, key);
    if (s && value) {
        if (const auto* n = std::get_if<std::int64_t>(value)) sqlite3_bind_int64(s.get(), 2, *n);
        if (const auto* text = std::get_if<std::string>(value)) bindText(s.get(), 2, *text);
    }
    // Outside an explicit transaction each statement commits by itself before step returns.
    if (s && sqlite3_step(s.get()) == SQLITE_DONE) {
        persist();
        return;
    }
    const std::string why = errorOf(db_.get());
    s.reset();
    if (inMemory_) {
        log::warn(std::string("prefs: cannot ") + doing + " \"" + key + "\" (" + why + ")");
        return;
    }
    // The file stopped taking writes (read-only, full, removed): the run goes on in memory from its values.
    keepInMemory(why);
    run(sql, key, value, doing);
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

void PrefStore::writeInt(const std::string& key, std::int64_t value) {
    const Value v = value;
    run(kUpsert, key, &v, "save");
}

void PrefStore::writeString(const std::string& key, const std::string& value) {
    const Value v = value;
    run(kUpsert, key, &v, "save");
}

bool PrefStore::contains(const std::string& key) const { return !std::holds_alternative<std::monostate>(read(key)); }

void PrefStore::erase(const std::string& key) { run("DELETE FROM prefs WHERE key = ?1", key, nullptr, "delete"); }

}  // namespace engine
