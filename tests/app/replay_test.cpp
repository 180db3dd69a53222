// Replay files: the line format, bad lines, and feeding events when their time comes.
#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/Replay.h"
#include "engine/runtime/Log.h"

TEST(Replay, LinesOfEveryKindAndBadLines) {
    struct Case {
        const char* line;
        bool ok;
        // Compared only in rows where ok is set; in the refused rows it merely fills the struct.
        app::ReplayEvent::Kind kind;
    };
    // Most refused rows sit close to an accepted one, so a parser that reads too little or stops
    // too early fails here. "1280x720" is a size, while "1280" lacks the height and "1280x720px"
    // has letters left over after it. "1280x32" has the right form and is refused for its numbers.
    for (const Case& c : std::vector<Case>{{"0.5 down 10 20", true, app::ReplayEvent::Down},
                                           {"1 move 11 21 # a comment", true, app::ReplayEvent::Move},
                                           {"1.5 up 12 22 2", true, app::ReplayEvent::Up},
                                           {"2 key back", true, app::ReplayEvent::Key},
                                           {"2 text hello world", true, app::ReplayEvent::Text},
                                           {"2.5 shot out/menu.png", true, app::ReplayEvent::Shot},
                                           {"2.5 shot notes.txt", false, app::ReplayEvent::Shot},
                                           {"2.5 shot", false, app::ReplayEvent::Shot},
                                           {"2 key space", false, app::ReplayEvent::Key},
                                           {"down 1 2", false, app::ReplayEvent::Down},
                                           {"3 down 1", false, app::ReplayEvent::Down},
                                           {"3 jump 1 2", false, app::ReplayEvent::Down},
                                           {"4 resize 1280x720", true, app::ReplayEvent::Resize},
                                           {"4 resize 1280", false, app::ReplayEvent::Resize},
                                           {"4 resize 1280x32", false, app::ReplayEvent::Resize},
                                           {"4 resize 1280x720px", false, app::ReplayEvent::Resize}}) {
        auto e = app::Replay::parseLine(c.line);
        EXPECT_EQ(e.has_value(), c.ok) << c.line;
        // Both conditions are needed: e may be empty in a row that should have parsed, and a row
        // that parsed against expectation has no meaningful kind to compare.
        if (e && c.ok) {
            EXPECT_EQ(e->kind, c.kind) << c.line;
        }
    }
    // After the time and the position (12, 22), the last number is the finger.
    auto up = app::Replay::parseLine("1.5 up 12 22 2");
    EXPECT_EQ(up->finger, 2);
    EXPECT_EQ(app::Replay::parseLine("2 text hello world")->text, "hello world");
    // A file with Windows line ends leaves a carriage return on each line once it is split at the
    // newline; it must not end up in the picture's path.
    EXPECT_EQ(app::Replay::parseLine("2.5 shot out/menu.png\r")->text, "out/menu.png");
    // A resize has no position of its own, so pos carries the size: width in x, height in y.
    EXPECT_EQ(app::Replay::parseLine("4 resize 1280x720")->pos, (engine::Vec2{1280, 720}));
}

TEST(Replay, TheFocusKeysAreReplayedByName) {
    const std::pair<const char*, engine::Key> keys[] = {
        {"tab", engine::Key::Tab}, {"backtab", engine::Key::BackTab}, {"left", engine::Key::Left},   {"right", engine::Key::Right},
        {"up", engine::Key::Up},   {"down", engine::Key::Down},       {"enter", engine::Key::Enter}, {"back", engine::Key::Back}};
    for (const auto& [name, key] : keys) {
        const auto e = app::Replay::parseLine(std::string("1 key ") + name);
        ASSERT_TRUE(e) << name;
        EXPECT_EQ(e->key, key) << name;
    }
}

TEST(Replay, EventsAreFedWhenTheirTimeComesAndBadLinesAreNamed) {
    // The process id keeps test runs going on at the same time from writing each other's file.
    const auto file = std::filesystem::temp_directory_path() / ("tavrel-replay-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "# taps\n0.30 up 5 5\n0.10 down 5 5\nnonsense\n\n0.20 move 6 6\n";
    engine::log::setQuiet(true);
    engine::log::clear();
    auto replay = app::Replay::load(file);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(engine::log::contains(":4: cannot read"));
    // The bad line costs only itself: the three good ones are still loaded.
    ASSERT_EQ(replay->events().size(), 3u);
    EXPECT_EQ(replay->events().front().kind, app::ReplayEvent::Down);  // sorted by time
    engine::Input input;
    // At 0.15 only the press of 0.10 is due; the move of 0.20 and the release of 0.30 still wait,
    // so the replay is not finished. Events are fed before beginFrame(), and the press must show
    // in that very frame.
    replay->feed(input, 0.15f);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_FALSE(replay->finished());
    replay->feed(input, 0.5f);
    input.beginFrame(0.016f);
    EXPECT_TRUE(replay->finished());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(app::Replay::load(file.string() + ".missing"));
    // The log is shared by the tests of this program, so the quiet setting is put back.
    engine::log::setQuiet(false);
    std::filesystem::remove(file);
}

TEST(Replay, ShotsAreWrittenOnlyUnderTheShotsFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tavrel-shots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "replays" / "menus");
    fs::create_directories(root / "elsewhere");
    // "out" lies in the replay's folder by name but leads to its sibling "elsewhere", so a check
    // of the path's text alone would let it through.
    fs::create_directory_symlink(root / "elsewhere", root / "replays" / "out");
    const fs::path file = root / "replays" / "run.replay";
    // All six shots have the time 0.1, so one feed at 1 makes every accepted one due. The fourth
    // enters a folder first and then climbs: menus/../../x.png comes out at root/x.png.
    std::ofstream(file) << "0.1 shot menu.png\n"
                           "0.1 shot menus/level.png\n"
                           "0.1 shot ../x.png\n"
                           "0.1 shot menus/../../x.png\n"
                           "0.1 shot " +
                               (root / "x.png").string() +
                               "\n"
                               "0.1 shot out/linked.png\n";
    engine::log::setQuiet(true);
    engine::log::clear();
    engine::Input input;
    auto replay = app::Replay::load(file);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(engine::log::contains(":3: the shot \"../x.png\" would be written outside"));
    EXPECT_TRUE(engine::log::contains(":4: the shot"));
    EXPECT_TRUE(engine::log::contains(":5: the shot"));
    const std::vector<fs::path> inReplayFolder{root / "replays" / "menu.png", root / "replays" / "menus" / "level.png"};
    // Comparing whole vectors checks the order too: shots of the same time come in the order of
    // their lines.
    EXPECT_EQ(replay->feed(input, 1).shots, inReplayFolder);  // out/linked.png leads outside through the link
    EXPECT_TRUE(engine::log::contains("\"out/linked.png\" leads outside"));

    // The second argument replaces the replay's own folder as the base of the shots. The same file
    // now gives three paths, though the test makes neither "menus" nor "out" under "elsewhere"
    // beforehand.
    auto toShots = app::Replay::load(file, root / "elsewhere");
    ASSERT_TRUE(toShots);
    const std::vector<fs::path> inShotsFolder{root / "elsewhere" / "menu.png", root / "elsewhere" / "menus" / "level.png",
                                              root / "elsewhere" / "out" / "linked.png"};  // no link there
    EXPECT_EQ(toShots->feed(input, 1).shots, inShotsFolder);
    engine::log::setQuiet(false);
    fs::remove_all(root);
}

TEST(Replay, AFileThatIsNotARegularFileOrTooLongIsNotRead) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("tavrel-replay-files-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make mkfifo() fail, since it
    // does not replace an existing path.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // no writer: reading it would wait forever
    // One byte over the limit, and all of it a comment, so the length is the only thing to refuse.
    std::ofstream(folder / "long.replay") << std::string(app::kMaxReplayBytes + 1, '#');
    engine::log::setQuiet(true);
    // An endless device, a pipe, a regular file that is too long, and a folder. Each must be
    // refused with a log line that names it and gives a reason in brackets.
    for (const fs::path& file : {fs::path("/dev/zero"), folder / "fifo", folder / "long.replay", folder}) {
        engine::log::clear();
        EXPECT_FALSE(app::Replay::load(file)) << file;
        EXPECT_TRUE(engine::log::contains("replay " + file.string() + " cannot be read (")) << file;
    }
    engine::log::setQuiet(false);
    fs::remove_all(folder);
}
