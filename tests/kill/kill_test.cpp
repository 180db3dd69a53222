// The game killed at every disk sync of a winning replay and of a hint: each run is ended with SIGKILL as its N-th
// sync begins (the sync killer, preloaded, does it), for every N the whole run reaches. After each kill the save is
// intact, a best never stands without its win and passed level, a won level keeps no board, a paid hint always has
// its block off the kept board and a kept board with a block off always paid its hint; and the game starts again on
// that save, with no kept board dropped as damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
constexpr int kHintsAtStart = 3;  // "tipRemain" of a save that has never paid one

struct Ended {
    bool killed = false;  // by SIGKILL
    int code = -1;        // the exit code otherwise
    std::string log;      // what it wrote to stderr
};

// One run of the game in folder, on folder's save; with killAt > 0 it is killed at that sync, with 0 its syncs are
// counted into folder/syncs.txt.
Ended runGame(const fs::path& folder, const std::vector<std::string>& options, long killAt) {
    const fs::path logFile = folder / "log.txt";
    std::vector<std::string> args{TAVREL_GAME,  "--headless",   "--scene", "Game",
                                  "--fixed-dt", "0.016",        "--prefs", (folder / "prefs.sqlite").string(),
                                  "--shots",    folder.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + SYNC_KILLER);
    env.push_back("TAVREL_KILL_AT_SYNC=" + std::to_string(killAt));
    env.push_back("TAVREL_SYNC_COUNT=" + (folder / "syncs.txt").string());
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (std::string& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    if (spawned != 0) return ended;
    int status = 0;
    waitpid(pid, &status, 0);
    ended.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    ended.log = text.str();
    return ended;
}

long countedSyncs(const fs::path& folder) {
    long n = 0;
    std::ifstream(folder / "syncs.txt") >> n;
    return n;
}

// Every key of a save and its value as text, and the result of SQLite's integrity check.
struct Save {
    std::map<std::string, std::string> values;
    std::string integrity;

    explicit Save(const fs::path& file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            integrity = "cannot open";
            sqlite3_close(db);
            return;
        }
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (sqlite3_step(check) == SQLITE_ROW) integrity = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        sqlite3_stmt* all = nullptr;  // no table yet (killed before the first write): no values
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) == SQLITE_OK)
            while (sqlite3_step(all) == SQLITE_ROW)
                values[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        sqlite3_finalize(all);
        sqlite3_close(db);
    }
    std::optional<std::string> at(const std::string& key) const {
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    int number(const std::string& key, int fallback) const {
        const auto v = at(key);
        return v ? std::stoi(*v) : fallback;
    }
};

// What must hold of easy level 1 in a save, whatever instant the game was killed at.
void expectWholeChanges(const Save& save, const std::string& when) {
    ASSERT_EQ(save.integrity, "ok") << when;
    const bool best = save.at("bestMoves_0_0").has_value();
    const bool won = save.number("tavrel_0_0", 0) == 1;
    const bool passed = save.number("levelPassed0", 0) >= 1;
    EXPECT_TRUE(best == won && won == passed) << when << ": best " << best << ", won " << won << ", passed " << passed;
    EXPECT_FALSE(won && save.at("resume_0_0")) << when << ": a won level keeps its board";
    const bool paid = save.number("tipRemain", kHintsAtStart) < kHintsAtStart;
    const bool blockOff = save.at("resume_0_0").value_or("").find("null") != std::string::npos;
    EXPECT_TRUE(won || paid == blockOff) << when << ": hint paid " << paid << ", block off the kept board " << blockOff;
}

// Kills a run of options at each of its syncs and checks the save and a restart after each kill; the kills made.
long killAtEverySync(const std::string& name, const std::vector<std::string>& options) {
    const fs::path root = fs::path(KILL_WORK) / name;
    fs::remove_all(root);
    fs::create_directories(root / "whole");
    const Ended whole = runGame(root / "whole", options, 0);
    EXPECT_EQ(whole.code, 0) << whole.log;
    const long syncs = countedSyncs(root / "whole");
    EXPECT_GT(syncs, 0) << "the sync killer saw no sync: the game could not be killed at one";
    long kills = 0;
    for (long n = 1; n <= syncs && !testing::Test::HasFailure(); ++n) {
        const fs::path folder = root / std::to_string(n);
        fs::create_directories(folder);
        const Ended cut = runGame(folder, options, n);
        const std::string when = name + " killed at sync " + std::to_string(n) + " of " + std::to_string(syncs);
        EXPECT_TRUE(cut.killed) << when << ": the run was not killed (exit " << cut.code << ")\n" << cut.log;
        kills += cut.killed;
        expectWholeChanges(Save(folder / "prefs.sqlite"), when);
        const Ended again = runGame(folder, {"--frames", "5"}, -1);
        EXPECT_EQ(again.code, 0) << when << ": the restart failed\n" << again.log;
        EXPECT_EQ(again.log.find("is dropped"), std::string::npos) << when << ": the restart dropped progress\n" << again.log;
        expectWholeChanges(Save(folder / "prefs.sqlite"), when + ", then restarted");
        if (!testing::Test::HasFailure()) fs::remove_all(folder);
    }
    return kills;
}
}  // namespace

TEST(KilledAtEverySync, AWinIsKeptWholeOrNotAtAll) {
    const long kills = killAtEverySync("win", {"--frames", "120", "--input", std::string(REPLAYS) + "/win_easy_level1.replay"});
    std::printf("a win killed at %ld syncs\n", kills);
}

TEST(KilledAtEverySync, AHintIsPaidOnlyWithItsBlockTaken) {
    const long kills = killAtEverySync("hint", {"--frames", "150", "--input", std::string(REPLAYS) + "/hint_easy_level1.replay"});
    std::printf("a hint killed at %ld syncs\n", kills);
}
