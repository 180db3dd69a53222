// The preference store on real SQLite files: persistence, crashes, corrupt and unopenable files, types.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefStore;

PrefStore& store() { return PrefStore::instance(); }

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs SQL on a file with a connection of its own, as another program would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files in a folder whose names begin with a prefix.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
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
    TempFolder folder;
    const fs::path file = folder.path / "prefs.sqlite";
};

TEST_F(PrefsTest, ValuesSurviveReopening) {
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
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
    store().open();
    store().writeInt("sfx", 1);
    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_FALSE(store().inMemory());
    EXPECT_EQ(store().file().parent_path().parent_path().parent_path(), folder.path);
    EXPECT_EQ(store().file().filename(), "prefs.sqlite");
    EXPECT_TRUE(fs::is_regular_file(store().file()));
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases{
        {"text instead of a database", [](const fs::path& f) { std::ofstream(f) << std::string(3000, 'x'); }},
        {"pages overwritten after the header",
         [](const fs::path& f) {
             store().open(f);
             for (int i = 0; i < 8; ++i) store().writeString("tavrel_0_" + std::to_string(i), std::string(3000, 'v'));
             store().open(f.parent_path() / "elsewhere.sqlite");  // lets go of the file before damaging it
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096);
             io << std::string(8192, '\x5a');
         }},
        {"a database with a foreign prefs table",
         [](const fs::path& f) { runSql(f, "CREATE TABLE prefs (a, b, c); INSERT INTO prefs VALUES (1, 2, 3);"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        const fs::path damaged = here.path / "prefs.sqlite";
        c.damage(damaged);
        const std::string before = contentOf(damaged);
        engine::log::clear();

        store().open(damaged);
        EXPECT_FALSE(store().inMemory());
        EXPECT_EQ(store().readInt("tavrel_0_0", 0), 0);
        EXPECT_EQ(store().readString("tavrel_0_0", "none"), "none");

        const auto aside = filesStartingWith(here.path, "prefs.sqlite.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(contentOf(aside[0]), before);
        EXPECT_TRUE(engine::log::contains(aside[0].string()));

        store().writeInt("tipRemain", 5);
        store().reopen();
        EXPECT_EQ(store().readInt("tipRemain", 3), 5);
    }
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedGivesAStoreInMemory) {
    std::ofstream(folder.path / "a-file") << "not a folder";
    fs::create_directory(folder.path / "a-folder");
    for (const fs::path& unopenable : {folder.path / "a-file" / "prefs.sqlite", folder.path / "a-folder"}) {
        SCOPED_TRACE(unopenable.string());
        engine::log::clear();
        store().open(unopenable);
        EXPECT_TRUE(store().inMemory());
        EXPECT_TRUE(engine::log::contains("kept in memory"));
        store().writeInt("tipRemain", 2);
        EXPECT_EQ(store().readInt("tipRemain", 3), 2);
    }
    EXPECT_EQ(contentOf(folder.path / "a-file"), "not a folder");
    EXPECT_TRUE(fs::is_directory(folder.path / "a-folder"));
    EXPECT_TRUE(filesStartingWith(folder.path, "a-folder.corrupt").empty());
}

TEST_F(PrefsTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    store().open(file);
    store().writeString("tipStart", "12");
    store().writeInt("sound", 1);
    engine::log::clear();
    EXPECT_EQ(store().readInt("tipStart", -1), -1);
    EXPECT_TRUE(engine::log::contains("\"tipStart\" holds a string"));
    EXPECT_EQ(store().readString("sound", "default"), "default");
    EXPECT_TRUE(engine::log::contains("\"sound\" holds an integer"));
}

TEST_F(PrefsTest, IntegersBeyondAnIntClamp) {
    struct Case {
        int64_t stored;
        int read;
        bool logged;
    };
    store().open(file);
    for (const Case c : {Case{int64_t(1) << 40, INT_MAX, true}, Case{-(int64_t(1) << 40), INT_MIN, true}, Case{INT_MIN, INT_MIN, false}}) {
        engine::log::clear();
        store().writeInt("levelPassed0", c.stored);
        EXPECT_EQ(store().readInt("levelPassed0", 0), c.read) << c.stored;
        EXPECT_EQ(engine::log::contains("beyond an int"), c.logged) << c.stored;
    }
}

}  // namespace

TEST_F(PrefsTest, AFileThatTakesNoWritesKeepsItsValuesInMemoryWithOneLogLine) {
    store().open(file);
    store().writeInt("levelPassed0", 7);
    // Another program holds the write lock for the rest of the run: reads still work, writes cannot.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::log::clear();
    for (int i = 0; i < 5; ++i) store().writeInt("tipRemain", i);
    EXPECT_TRUE(store().inMemory());
    EXPECT_EQ(store().readInt("tipRemain", -1), 4);
    EXPECT_EQ(store().readInt("levelPassed0", 0), 7);  // the file's progress is still there
    EXPECT_EQ(engine::log::lines().size(), 1u) << engine::log::lines().front();
    EXPECT_TRUE(engine::log::contains("kept in memory"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(PrefsTest, AReadOnlyFileIsReadAndWritesGoToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    store().open(file);
    store().writeInt("sound", 1);
    store().open({});  // let go of the file
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    engine::log::clear();
    store().open(file);
    EXPECT_TRUE(store().inMemory());
    EXPECT_EQ(store().readInt("sound", 0), 1);
    store().writeInt("sfx", 1);
    EXPECT_EQ(store().readInt("sfx", 0), 1);
    EXPECT_TRUE(engine::log::contains("read-only"));
    EXPECT_EQ(engine::log::lines().size(), 1u);
}
