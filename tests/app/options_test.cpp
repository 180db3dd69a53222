// The command line: numbers taken whole or refused, the window's bounds, --archive a file and --shots a folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {
// Parses a command line given as words after the program's name; nothing when it is refused.
std::optional<app::Options> parse(std::vector<std::string> words) {
    words.insert(words.begin(), "tavrel");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    int exitCode = 0;
    auto options = app::parseOptions(int(argv.size()), argv.data(), exitCode);
    if (!options) {
        EXPECT_NE(exitCode, 0);
    }
    return options;
}
}  // namespace

TEST(Options, NumbersAreTakenWholeOrRefused) {
    const struct {
        std::vector<std::string> words;
        bool accepted;
    } cases[] = {
        {{"--window", "720x1280"}, true}, {{"--window", "540x960junk"}, false}, {{"--window", "540x"}, false},
        {{"--window", "x960"}, false},    {{"--window", " 540x960"}, false},    {{"--window", "540.5x960"}, false},
        {{"--window", "540X960"}, false}, {{"--fixed-dt", "0.016"}, true},      {{"--fixed-dt", "1"}, true},
        {{"--fixed-dt", "0.5x"}, false},  {{"--fixed-dt", "0.5 "}, false},      {{"--fixed-dt", "inf"}, false},
        {{"--fixed-dt", "nan"}, false},   {{"--fixed-dt", "0"}, false},         {{"--fixed-dt", "1.5"}, false},
        {{"--frames", "60"}, true},       {{"--frames", "60x"}, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& w : c.words) line += w + " ";
        EXPECT_EQ(parse(c.words).has_value(), c.accepted) << line;
    }
    const auto o = parse({"--window", "720x1280", "--fixed-dt", "0.25"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->fixedDt, 0.25f);
}

TEST(Options, TheWindowStaysWithinWhatCanBeShown) {
    const struct {
        std::vector<std::string> words;
        bool accepted;
    } cases[] = {
        {{"--headless", "--window", "4096x4096"}, true},
        {{"--headless", "--window", "4097x960"}, false},
        {{"--window", "8192x8192", "--headless"}, false},  // the flag after the size counts as well
        {{"--window", "8192x8192"}, true},                 // on a display: fitted to it when the window opens
        {{"--window", "8193x960"}, false},
        {{"--window", "63x960"}, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& w : c.words) line += w + " ";
        EXPECT_EQ(parse(c.words).has_value(), c.accepted) << line;
    }
}

TEST(Options, TheArchiveIsAFileAndTheShotsFolderAFolder) {
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(parse({"--archive", "/"}));
    EXPECT_FALSE(parse({"--archive", folder.string()}));
    EXPECT_TRUE(parse({"--archive", "missing.zip"}));  // a missing archive is looked for, and falls back with a log line
    const auto o = parse({"--shots", folder.string()});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shots, folder);
    EXPECT_FALSE(parse({"--shots", (folder / "no-such-folder-here").string()}));
}
