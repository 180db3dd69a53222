// The preference store on real SQLite files: persistence, crashes, corrupt and unopenable files, types, other
// programs' locks, a second copy of the game, format versions, groups of writes and the default file.
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

// Drives the one process-wide preference store on real files in temporary folders, and checks it
// from outside through separate SQLite connections, raw file bytes and the log. A typical test
// writes values, opens elsewhere.sqlite so that the store lets go of the first file, changes or
// locks that file as another program would, and opens it again. The store outlives each test, so
// its open file and its lock wait carry over: a test opens its own file, and the tests that
// shorten the wait use a fixture that restores it.
PrefStore& store() { return PrefStore::instance(); }

// Reads in binary so that two contents can be compared byte for byte. A missing file and an empty
// one both give an empty string.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs SQL on a file with a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files in a folder whose names begin with a prefix.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    // Looks at the folder itself, not its subfolders, and gives the paths in no particular order.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        engine::log::clear();
    }
    // Must stay above file: members are initialised in the order they are declared, and file is
    // built from this folder's path.
    TempFolder folder;
    const fs::path file = folder.path / "prefs.sqlite";
};

TEST_F(PrefsTest, ValuesSurviveReopening) {
    // Quotes that would break an SQL statement built by pasting the key into it. Reading the value
    // back under the same key shows that it is handled as plain data.
    const std::string awkwardKey = "it's \"quoted\"'); DROP TABLE prefs; --";
    store().open(file);
    ASSERT_FALSE(store().inMemory());
    store().writeInt("tavrel_2_5", 1);
    store().writeInt("tipRemain", 4);
    store().writeInt("tipRemain", 9);
    store().writeString("tipStart", "1700000000");
    store().writeString(awkwardKey, "kept as a plain key");
    store().writeInt("sound", 1);
    store().erase("sound");

    // Everything below has to come from the file: the second write to tipRemain (9) has replaced
    // the first (4), and an erased key reads as its default just like one never written.
    store().reopen();
    EXPECT_EQ(store().readInt("tavrel_2_5", 0), 1);
    EXPECT_EQ(store().readInt("tipRemain", 3), 9);
    EXPECT_EQ(store().readString("tipStart", "0"), "1700000000");
    EXPECT_EQ(store().readString(awkwardKey, ""), "kept as a plain key");
    EXPECT_FALSE(store().contains("sound"));
    EXPECT_EQ(store().readInt("sound", 0), 0);
    EXPECT_EQ(store().readInt("levelPassed4", 0), 0);
}

TEST_F(PrefsTest, AWriteSurvivesACrashRightAfterIt) {
    // The block runs in a child process, so this process never holds the value and can only get it
    // from the file. abort() runs no destructors or exit handlers, so the write must have reached
    // the file by itself, without a commit or an orderly close.
    EXPECT_DEATH(
        {
            store().open(file);
            store().writeInt("levelPassed2", 7);
            std::abort();
        },
        "");
    store().open(file);
    EXPECT_EQ(store().readInt("levelPassed2", 0), 7);
}

TEST_F(PrefsTest, TheDefaultFileIsInThePreferenceFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
    store().open();
    store().writeInt("sfx", 1);
    // The environment belongs to the whole process, so it is put back before the checks. A
    // variable that was unset is removed again rather than left empty.
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_FALSE(store().inMemory());
    // Three steps up from the file: it lies two folders below the data folder.
    EXPECT_EQ(store().file().parent_path().parent_path().parent_path(), folder.path);
    EXPECT_EQ(store().file().filename(), "prefs.sqlite");
    EXPECT_TRUE(fs::is_regular_file(store().file()));
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    // Three kinds of damage: no database at all, a database whose start is intact but whose later
    // content is not, and a sound database whose prefs table has other columns than the store's.
    const std::vector<Case> cases{
        {"text instead of a database", [](const fs::path& f) { std::ofstream(f) << std::string(3000, 'x'); }},
        {"pages overwritten after the header",
         [](const fs::path& f) {
             store().open(f);
             // Eight values of 3000 bytes, 24000 in all, make the file long enough for the damage
             // below to fall inside it.
             for (int i = 0; i < 8; ++i) store().writeString("tavrel_0_" + std::to_string(i), std::string(3000, 'v'));
             store().open(f.parent_path() / "elsewhere.sqlite");  // lets go of the file before damaging it
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Skips the first 4096 bytes, which include SQLite's header, so the file still looks
             // like a database. The 8192 bytes written then cover offsets 4096 to 12287.
             io.seekp(4096);
             io << std::string(8192, '\x5a');
         }},
        {"a database with a foreign prefs table",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that the search for moved files below finds only this case's
        // own.
        TempFolder here;
        const fs::path damaged = here.path / "prefs.sqlite";
        c.damage(damaged);
        // Taken after the damage: the file moved aside must keep exactly these bytes, so that
        // nothing a player had is lost.
        const std::string before = contentOf(damaged);
        engine::log::clear();

        store().open(damaged);
        // The replacement is a real file under the old name, not the in-memory fallback.
        EXPECT_FALSE(store().inMemory());
        EXPECT_EQ(store().readInt("tavrel_0_0", 0), 0);
        EXPECT_EQ(store().readString("tavrel_0_0", "none"), "none");

        const auto aside = filesStartingWith(here.path, "prefs.sqlite.corrupt-");
        // Must stop the test here on failure, since the next lines use aside[0].
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), before);
        EXPECT_TRUE(engine::log::contains(aside[0].string()));

        store().writeInt("tipRemain", 5);
        // Shows that the fresh store saves: 5 comes back from the file, not the default 3.
        store().reopen();
        EXPECT_EQ(store().readInt("tipRemain", 3), 5);
    }
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedGivesAStoreInMemory) {
    std::ofstream(folder.path / "a-file") << "not a folder";
    fs::create_directory(folder.path / "a-folder");
    // The first path has an ordinary file where a folder should be; the second is itself a folder.
    // Neither can be opened as a database, and neither is a corrupt one.
    for (const fs::path& unopenable : {folder.path / "a-file" / "prefs.sqlite", folder.path / "a-folder"}) {
        SCOPED_TRACE(unopenable.string());
        engine::log::clear();
        store().open(unopenable);
        EXPECT_TRUE(store().inMemory());
        EXPECT_TRUE(engine::log::contains("kept in memory"));
        store().writeInt("tipRemain", 2);
        EXPECT_EQ(store().readInt("tipRemain", 3), 2);
    }
    // What stood in the way is left alone: it is neither overwritten nor moved aside as a corrupt
    // store would be.
    EXPECT_EQ(contentOf(folder.path / "a-file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(folder.path / "a-folder"));
    EXPECT_TRUE(filesStartingWith(folder.path, "a-folder.corrupt").empty());
}

TEST_F(PrefsTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    store().open(file);
    store().writeString("tipStart", "12");
    store().writeInt("sound", 1);
    engine::log::clear();
    // The string "12" looks like a number but is not converted; the stored type decides, and the
    // log names the type found.
    EXPECT_EQ(store().readInt("tipStart", -1), -1);
    EXPECT_TRUE(engine::log::contains("\"tipStart\" holds a string"));
    EXPECT_EQ(store().readString("sound", "default"), "default");
    EXPECT_TRUE(engine::log::contains("\"sound\" holds an integer"));
}

TEST_F(PrefsTest, AValueLongerThanAnyTheGameWritesReadsAsTheDefault) {
    store().open(file);
    store().writeInt("levelPassed1", 3);
    store().open(folder.path / "elsewhere.sqlite");
    // Written through another connection while the store has the file closed. The printf repeats x
    // 100000 times, which is over the limit of 65536 bytes that the log line below names.
    runSql(file, "INSERT INTO prefs VALUES ('resume_1_3', printf('%.*c', 100000, 'x'))");
    engine::log::clear();
    store().open(file);
    EXPECT_EQ(store().readString("resume_1_3", "none"), "none");
    EXPECT_TRUE(engine::log::contains("\"resume_1_3\" holds more than 65536 bytes"));
    // One oversized value costs only itself; the other keys still read normally.
    EXPECT_EQ(store().readInt("levelPassed1", 0), 3);
}

TEST_F(PrefsTest, IntegersBeyondAnIntClamp) {
    struct Case {
        int64_t stored;
        int read;
        bool logged;
    };
    store().open(file);
    // Two to the power of 40 is 1099511627776, far above INT_MAX (2147483647), so it reads as
    // INT_MAX, and its negative as INT_MIN. INT_MIN itself just fits: it reads unchanged and logs
    // nothing.
    for (const Case c : {Case{int64_t(1) << 40, INT_MAX, true}, Case{-(int64_t(1) << 40), INT_MIN, true}, Case{INT_MIN, INT_MIN, false}}) {
        engine::log::clear();
        store().writeInt("levelPassed0", c.stored);
        EXPECT_EQ(store().readInt("levelPassed0", 0), c.read) << c.stored;
        EXPECT_EQ(engine::log::contains("beyond an int"), c.logged) << c.stored;
    }
}

}  // namespace

// Another program's connection to a store file, holding a lock on it from "BEGIN IMMEDIATE" (others still read)
// or "BEGIN EXCLUSIVE" (nobody else reads) until release().
class OtherProgram {
public:
    OtherProgram(const fs::path& file, const char* begin) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        if (std::string_view(begin) == "BEGIN EXCLUSIVE")  // a first write takes the lock of a file that is still empty
            sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS other (a)", nullptr, nullptr, nullptr);
    }
    ~OtherProgram() { release(); }
    // Rolls back, so nothing done under the lock stays in the file. A second call, such as the
    // destructor's after an explicit release, does nothing: db_ is null by then, and sqlite3_close
    // accepts null.
    void release() {
        if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    // Lets go of the lock after a while, from a thread of its own.
    std::thread releaseAfter(std::chrono::milliseconds wait) {
        // The thread uses this object, and nothing guards db_. The caller must join it before the
        // object is destroyed and must not call release() in the meantime.
        return std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            release();
        });
    }

private:
    sqlite3* db_ = nullptr;
};

// What another program reading the file sees under key; -1 when the key is absent.
std::int64_t inFile(const fs::path& file, const std::string& key) {
    // A separate connection sees only what has been committed, which lets a test tell what is in
    // the file from what the store reports.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // A read that fails, for instance under another program's exclusive lock, also gives -1.
    const std::int64_t value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

// SQLite keeps user_version in the file's header; it is 0 in a database where nobody has set it. A
// failed read gives -1.
std::int64_t formatVersionOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    const std::int64_t version = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return version;
}

class LockedPrefs : public PrefsTest {
protected:
    // The wait belongs to the shared store, so a shortened one would otherwise carry over into
    // later tests and make them give up too early.
    void TearDown() override { store().setLockWait(PrefStore::kLockWait); }
};

TEST_F(LockedPrefs, ALockOfAnotherProgramIsWaitedForAtOpeningAndAtEachWrite) {
    store().open(file);
    store().writeInt("levelPassed0", 7);
    store().open(folder.path / "elsewhere.sqlite");
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(begin);
        engine::log::clear();
        OtherProgram backup(file, "BEGIN EXCLUSIVE");  // a backup copying the file: nobody reads it meanwhile
        std::thread done = backup.releaseAfter(std::chrono::milliseconds(600));
        // Called while the lock is held, so it has to wait about 600 ms and then find the stored
        // 7, rather than fall back to memory.
        store().open(file);
        done.join();
        EXPECT_FALSE(store().inMemory());
        EXPECT_EQ(store().readInt("levelPassed0", 0), 7);

        OtherProgram sync(file, begin);  // a program writing to it for 0.6 s
        std::thread later = sync.releaseAfter(std::chrono::milliseconds(600));
        store().writeInt("tavrel_0_0", 1);
        later.join();
        EXPECT_FALSE(store().unsaved());
        EXPECT_EQ(inFile(file, "tavrel_0_0"), 1);
        // The streamed log line is evaluated only if the check fails, and then the log has at
        // least one line.
        EXPECT_FALSE(engine::log::contains("kept in memory")) << engine::log::lines().back();
        // Removes the key so that the second round's check cannot pass on the first round's value.
        store().erase("tavrel_0_0");
    }
}

TEST_F(LockedPrefs, ChangesTheFileCannotTakeAreKeptAndWrittenBackWhenItCanAgain) {
    // Short, because the writes below are meant to run out of tries.
    store().setLockWait(std::chrono::milliseconds(50));
    store().open(file);
    store().writeInt("levelPassed0", 7);
    OtherProgram other(file, "BEGIN IMMEDIATE");  // writes wait past every try; reads still work
    engine::log::clear();
    for (int i = 0; i < 5; ++i) store().writeInt("tipRemain", i);
    store().erase("levelPassed0");
    EXPECT_FALSE(store().inMemory());
    EXPECT_TRUE(store().unsaved());
    // Reads put the kept changes before the file's content: the store reports the last of the five
    // writes (4) and the erased key as gone, while the file still holds 7 and has no tipRemain.
    EXPECT_EQ(store().readInt("tipRemain", -1), 4);
    EXPECT_FALSE(store().contains("levelPassed0"));
    EXPECT_EQ(inFile(file, "levelPassed0"), 7);
    EXPECT_EQ(inFile(file, "tipRemain"), -1);
    EXPECT_TRUE(engine::log::contains("is locked by another program; waited 50 ms, trying again (2 of 2)"));
    EXPECT_TRUE(engine::log::contains("kept in memory and written to it once it takes writes again"));

    other.release();  // the next change writes every kept one back
    store().writeInt("sfx", 1);
    EXPECT_FALSE(store().unsaved());
    EXPECT_TRUE(engine::log::contains("takes writes again"));
    // Drops what the store held in memory, so the values below show that both the kept write and
    // the kept erase reached the file.
    store().reopen();
    EXPECT_EQ(store().readInt("tipRemain", -1), 4);
    EXPECT_EQ(store().readInt("sfx", 0), 1);
    EXPECT_FALSE(store().contains("levelPassed0"));

    OtherProgram again(file, "BEGIN IMMEDIATE");
    store().writeInt("tipRemain", 9);
    // Started only after the write above has returned, so that value was kept back and not saved;
    // the commit has to bring it to the file.
    std::thread later = again.releaseAfter(std::chrono::milliseconds(200));
    store().commit();  // as the app does when it goes to the background or ends: it waits for the file again
    later.join();
    EXPECT_FALSE(store().unsaved());
    EXPECT_EQ(inFile(file, "tipRemain"), 9);
}

TEST_F(LockedPrefs, AFileLockedAtOpeningForTooLongIsLeftAsItIs) {
    store().open(file);
    store().writeInt("levelPassed0", 7);
    store().open(folder.path / "elsewhere.sqlite");
    // Shortened only after the setup, so that just the open below gives up quickly. The lock is
    // held throughout it.
    store().setLockWait(std::chrono::milliseconds(10));
    OtherProgram other(file, "BEGIN EXCLUSIVE");
    engine::log::clear();
    store().open(file);
    EXPECT_TRUE(store().inMemory());
    EXPECT_TRUE(engine::log::contains("stayed locked by another program"));
    store().writeInt("levelPassed0", 1);
    other.release();
    EXPECT_EQ(inFile(file, "levelPassed0"), 7);  // a run that could not read the progress never writes over it
}

TEST_F(PrefsTest, ASecondCopyOfTheGameOnTheSameSaveIsRefused) {
    store().open(file);
    store().writeInt("levelPassed0", 7);
    store().open(folder.path / "elsewhere.sqlite");
    // A flock belongs to the open file description, so this separate open conflicts with the
    // store's own even within one process, just as a second copy of the game would.
    const int other = ::open(engine::SaveLock::fileOf(file).c_str(), O_RDWR | O_CREAT, 0600);  // the first copy's lock
    // LOCK_NB makes this fail at once instead of hanging if the store still held the lock.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    engine::log::clear();
    EXPECT_FALSE(store().open(file));
    EXPECT_TRUE(store().inMemory());
    EXPECT_TRUE(engine::log::contains("is in use by another copy of the game"));
    // The refused copy keeps its change in memory; the first copy's 7 stays in the file.
    store().writeInt("levelPassed0", 1);
    EXPECT_EQ(inFile(file, "levelPassed0"), 7);
    ::close(other);  // the first copy ended
    // Closing the descriptor dropped the lock, so the same call now succeeds and reads the real
    // progress.
    EXPECT_TRUE(store().open(file));
    EXPECT_EQ(store().readInt("levelPassed0", 0), 7);
}

TEST_F(PrefsTest, AFileFromBeforeFormatVersionsIsReadAndStamped) {
    // Written by the game before stores had a format version: easy level 1 won in 2 moves, level 2 left mid-play.
    fs::copy_file(fs::path(TAVREL_PREFS_FIXTURES) / "prefs-before-versions.sqlite", file);
    // Makes sure the fixture really has no version; otherwise the stamp checked below would prove
    // nothing.
    ASSERT_EQ(formatVersionOf(file), 0);
    store().open(file);
    EXPECT_FALSE(store().inMemory());
    // Opening alone stamps the file; no value has been written yet.
    EXPECT_EQ(formatVersionOf(file), engine::prefs::kFormatVersion);
    EXPECT_EQ(store().readInt("tavrel_0_0", 0), 1);
    EXPECT_EQ(store().readInt("levelPassed0", 0), 1);
    EXPECT_EQ(store().readInt("bestMoves_0_0", 0), 2);
    EXPECT_EQ(store().readString("resume_0_0", ""), R"({"blocks":[[2,3],[5,4]],"moves":2,"undo":[[1,5,2,5,4],[0,0,3,2,3]]})");
    store().writeInt("tavrel_0_1", 1);
    // The stamped file must still take new values and keep the old ones beside them.
    store().reopen();
    EXPECT_EQ(store().readInt("tavrel_0_1", 0), 1);
    EXPECT_EQ(store().readInt("bestMoves_0_0", 0), 2);

    TempFolder fresh;  // a new store is stamped from the start
    store().open(fresh.path / "prefs.sqlite");
    EXPECT_EQ(formatVersionOf(fresh.path / "prefs.sqlite"), engine::prefs::kFormatVersion);
}

TEST_F(PrefsTest, AFileOfANewerFormatIsReadButNeverWritten) {
    store().open(file);
    store().writeInt("levelPassed3", 12);
    store().open(folder.path / "elsewhere.sqlite");
    // A version above the store's own, set while the store has the file closed.
    runSql(file, "PRAGMA user_version = 7");
    // Taken after the version change, so that only what the store does from here on can make a
    // difference.
    const std::string before = contentOf(file);
    engine::log::clear();
    store().open(file);
    EXPECT_TRUE(engine::log::contains("written by a newer version of the game (format 7"));
    EXPECT_EQ(store().readInt("levelPassed3", 0), 12);
    store().writeInt("levelPassed3", 13);
    // The change counts for this run, although it never reaches the file.
    EXPECT_EQ(store().readInt("levelPassed3", 0), 13);
    store().commit();
    // Closing comes before the comparison, so a write made on commit or on close would show up
    // too.
    store().open(folder.path / "elsewhere.sqlite");
    EXPECT_EQ(contentOf(file), before);
}

TEST_F(LockedPrefs, AGroupOfWritesLandsWholeOrNotAtAll) {
    store().open(file);
    {
        PrefStore::Transaction win;
        store().writeInt("bestMoves_0_3", 9);
        {
            PrefStore::Transaction inner;  // nested: only the outermost commits
            store().writeInt("levelPassed0", 4);
        }
        store().erase("resume_0_3");
        EXPECT_EQ(store().readInt("levelPassed0", 0), 4);  // the group reads its own writes
        EXPECT_EQ(inFile(file, "bestMoves_0_3"), -1);      // others see nothing of it yet
        EXPECT_EQ(inFile(file, "levelPassed0"), -1);
    }
    // Leaving the outer scope commits the group, and both values appear together.
    EXPECT_EQ(inFile(file, "bestMoves_0_3"), 9);
    EXPECT_EQ(inFile(file, "levelPassed0"), 4);

    // The child dies with its transaction open, and SQLite discards an unfinished transaction. The
    // file therefore keeps neither value: bestMoves_0_4 is absent and levelPassed0 is still 4, not
    // 5.
    EXPECT_DEATH(
        {
            store().open(file);
            PrefStore::Transaction win;
            store().writeInt("bestMoves_0_4", 9);
            store().writeInt("levelPassed0", 5);
            std::abort();  // killed before the group ends
        },
        "");
    EXPECT_EQ(inFile(file, "bestMoves_0_4"), -1);
    EXPECT_EQ(inFile(file, "levelPassed0"), 4);

    store().setLockWait(std::chrono::milliseconds(20));
    OtherProgram other(file, "BEGIN IMMEDIATE");
    {
        PrefStore::Transaction win;  // the file takes no writes: the whole group is kept
        store().writeInt("bestMoves_0_5", 9);
        store().writeInt("levelPassed0", 6);
    }
    EXPECT_TRUE(store().unsaved());
    // The store already reports the kept 6 while the file stays at 4, so no part of the group has
    // landed by itself.
    EXPECT_EQ(store().readInt("levelPassed0", 0), 6);
    EXPECT_EQ(inFile(file, "levelPassed0"), 4);
    other.release();
    { PrefStore::Transaction next; }  // the end of the next group writes everything kept back, in one transaction
    EXPECT_FALSE(store().unsaved());
    EXPECT_EQ(inFile(file, "bestMoves_0_5"), 9);
    EXPECT_EQ(inFile(file, "levelPassed0"), 6);
}

TEST_F(PrefsTest, AnEmptyXdgDataHomeCountsAsUnset) {
    const char* home = std::getenv("HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    // Both are copied before either variable is changed, as in the default file test.
    const std::string savedHome = home ? home : "", savedData = data ? data : "";
    setenv("HOME", folder.path.c_str(), 1);
    setenv("XDG_DATA_HOME", "", 1);
    store().open();
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
    data ? setenv("XDG_DATA_HOME", savedData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(store().inMemory());
    // With the data variable empty, the path falls back to .local/share under HOME. Taken
    // literally, an empty folder would give a path relative to the working directory.
    EXPECT_EQ(store().file(), folder.path / ".local" / "share" / "tavrel" / "tavrel" / "prefs.sqlite");
}

TEST_F(PrefsTest, AReadOnlyFileIsReadAndWritesGoToMemory) {
    // Root may write to a file whatever its permission bits say, so the read-only state could not
    // be produced.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    store().open(file);
    store().writeInt("sound", 1);
    store().open(folder.path / "elsewhere.sqlite");  // let go of the file
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    engine::log::clear();
    store().open(file);
    EXPECT_EQ(store().readInt("sound", 0), 1);
    store().writeInt("sfx", 1);
    EXPECT_EQ(store().readInt("sfx", 0), 1);
    EXPECT_TRUE(store().unsaved());
    EXPECT_TRUE(engine::log::contains("read-only"));
    // Opening the file and failing to write to it give a single log line between them, not one
    // each.
    EXPECT_EQ(engine::log::lines().size(), 1u) << engine::log::lines().back();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);  // writable again: the next change saves all
    store().writeInt("sound", 0);
    EXPECT_FALSE(store().unsaved());
    // sfx was set while the file was read-only. Finding it after a reopen shows that the later
    // change to sound carried it along.
    store().reopen();
    EXPECT_EQ(store().readInt("sfx", 0), 1);
}
