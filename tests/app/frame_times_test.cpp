// The file of frame times the pacing and latency benchmarks read: one well-formed line per frame, in order, and a run
// that goes on with a log line when the file cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/FrameTimes.h"
#include "app/Session.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFolder = fs::temp_directory_path() / ("tavrel-frame-times-test-" + std::to_string(::getpid()));
constexpr long kFrames = 20;

// A headless run of the game scene for kFrames frames with the variable naming `file`.
void play(const fs::path& file) {
    setenv(app::FrameTimes::kVariable, file.c_str(), 1);
    app::Options o;
    o.scene = "Game";
    o.headless = true;
    o.fixedDt = 0.016f;
    o.frames = kFrames;
    o.assets = TAVREL_ASSET_DIR;
    o.prefs = kFolder / "prefs.sqlite";
    {
        app::Session session(o);
        ASSERT_TRUE(session.started());
        while (session.frame()) {}
        session.finish();
    }
    unsetenv(app::FrameTimes::kVariable);
}

class FrameTimesFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::clear();
        fs::create_directories(kFolder);
    }
    void TearDown() override { fs::remove_all(kFolder); }
};

TEST_F(FrameTimesFile, HoldsEveryFrameInOrderWithItsTimeAndWhetherItPresented) {
    const fs::path file = kFolder / "frames.csv";
    play(file);
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, app::FrameTimes::kHeader);
    long frame = 0, presents = 0;
    long long last = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long number = 0;
        long long ns = 0;
        int presented = -1;
        char c1 = 0, c2 = 0;
        ASSERT_TRUE(fields >> number >> c1 >> ns >> c2 >> presented) << line;
        EXPECT_EQ(c1, ',');
        EXPECT_EQ(c2, ',');
        EXPECT_EQ(number, ++frame) << line;
        EXPECT_GE(ns, last) << line;
        EXPECT_TRUE(presented == 0 || presented == 1) << line;
        last = ns;
        presents += presented;
    }
    EXPECT_EQ(frame, kFrames);
    EXPECT_GE(presents, 1);  // the first frame draws the whole screen
}

TEST_F(FrameTimesFile, ThatCannotBeWrittenLeavesALogLineAndTheRunGoesOn) {
    play(kFolder / "missing" / "frames.csv");
    EXPECT_TRUE(engine::log::contains("frame times: cannot write"));
    EXPECT_FALSE(fs::exists(kFolder / "missing"));
}

}  // namespace
