// Replay files: the line format, bad lines, and feeding events when their time comes.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/Replay.h"
#include "engine/runtime/Log.h"

TEST(Replay, LinesOfEveryKindAndBadLines) {
    struct Case {
        const char* line;
        bool ok;
        app::ReplayEvent::Kind kind;
    };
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
                                           {"3 jump 1 2", false, app::ReplayEvent::Down}}) {
        auto e = app::Replay::parseLine(c.line);
        EXPECT_EQ(e.has_value(), c.ok) << c.line;
        if (e && c.ok) {
            EXPECT_EQ(e->kind, c.kind) << c.line;
        }
    }
    auto up = app::Replay::parseLine("1.5 up 12 22 2");
    EXPECT_EQ(up->finger, 2);
    EXPECT_EQ(app::Replay::parseLine("2 text hello world")->text, "hello world");
    EXPECT_EQ(app::Replay::parseLine("2.5 shot out/menu.png\r")->text, "out/menu.png");
}

TEST(Replay, EventsAreFedWhenTheirTimeComesAndBadLinesAreNamed) {
    const auto file = std::filesystem::temp_directory_path() / ("tavrel-replay-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "# taps\n0.30 up 5 5\n0.10 down 5 5\nnonsense\n\n0.20 move 6 6\n";
    engine::log::setQuiet(true);
    engine::log::clear();
    auto replay = app::Replay::load(file);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(engine::log::contains(":4: cannot read"));
    ASSERT_EQ(replay->events().size(), 3u);
    EXPECT_EQ(replay->events().front().kind, app::ReplayEvent::Down);  // sorted by time
    engine::Input input;
    replay->feed(input, 0.15f);
    input.beginFrame(0.016f);
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_FALSE(replay->finished());
    replay->feed(input, 0.5f);
    input.beginFrame(0.016f);
    EXPECT_TRUE(replay->finished());
    EXPECT_TRUE(input.pointerWentUp());
    EXPECT_FALSE(app::Replay::load(file.string() + ".missing"));
    engine::log::setQuiet(false);
    std::filesystem::remove(file);
}
