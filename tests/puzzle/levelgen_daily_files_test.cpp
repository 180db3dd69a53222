// Tests of the daily puzzle's calendar (dates, weekdays, bands) and of the daily and more files: lines written and
// read back, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "levelgen/catalogue_files.h"
#include "levelgen/daily_calendar.h"
#include "levelgen/daily_files.h"
#include "levelgen_boards.h"

namespace {

using namespace levelgen;
using levelgen_test::board6;

// Checks how dates and difficulties map to the bands of the daily puzzle, and how its text files
// are written and read. Both parseDate with weekdayBand and dailyBandOf lead to a band from 0 to
// 6, where 0 is Monday's and 6 is Sunday's. The file tests write to a temporary folder, compare
// the raw lines and sizes, and read the set back. Refusals are tested by replacing one file of a
// valid set.
TEST(LevelgenDailyCalendar, ReadsDatesAndGivesEachWeekdaysBand) {
    struct Case {
        const char* text;
        int band;  // -1: no date
    };
    for (const Case& c : std::vector<Case>{
             {"2026-01-01", 3},  // a Thursday
             {"2026-01-04", 6},  // a Sunday
             {"2026-01-05", 0},  // a Monday
             {"2028-02-29", 1},  // a leap day, a Tuesday
             {"2036-12-31", 2},  // a Wednesday
             {"2026-02-29", -1},
             {"2026-13-01", -1},
             {"2026-1-01", -1},
             {"2026-01-01x", -1},
             {"2026/01/01", -1},
             {"+026-01-01", -1},
             {"2026-0a-01", -1},
         }) {
        const std::optional<Date> date = parseDate(c.text);
        ASSERT_EQ(date.has_value(), c.band >= 0) << c.text;
        if (date) {
            EXPECT_EQ(weekdayBand(*date), c.band) << c.text;
            // Writing the date back must give the very text that was read, so month and day keep
            // their leading zeros.
            EXPECT_EQ(dateText(*date), c.text);
        }
    }
    // Both end days count, hence the + 1. As 4018 = 574 x 7, every weekday, and so every band,
    // comes up 574 times.
    EXPECT_EQ((kDailyLast - kDailyFirst).count() + 1, 4018) << "574 weeks";
}

// Each floor belongs to its own band: 2.60 is already band 1 while 2.5999 is still band 0. The
// outer bands are open, so 0.5 falls into band 0 and 99.0 into band 6.
TEST(LevelgenDailyCalendar, BandsTakeTheirFloorAndStopBelowTheNext) {
    EXPECT_EQ(dailyBandOf(0.5), 0);
    EXPECT_EQ(dailyBandOf(2.5999), 0);
    EXPECT_EQ(dailyBandOf(2.60), 1);
    EXPECT_EQ(dailyBandOf(6.0299), 5);
    EXPECT_EQ(dailyBandOf(6.03), 6);
    EXPECT_EQ(dailyBandOf(99.0), 6);
}

TEST(LevelgenDailyFiles, WritesCommentsFromAndLinesAndReadsThemBack) {
    DailyFiles files;
    files.daily = {{"the daily", "made by a test"}, kDailyFirst, {boardLine(board6({{0, 3, 2, 1}, {2, 2, 1, 2}}), 2), "CODE 5"}};
    for (int t = 0; t < kTiers; ++t) {
        // The files of the tiers carry no first date; nullopt must come back as nullopt, not as
        // some default date.
        files.more[static_cast<std::size_t>(t)] = {{"more " + std::to_string(t)}, std::nullopt, {"CODE " + std::to_string(t)}};
    }
    const TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeDailyFiles(folder.path, files, error)) << error;
    std::vector<std::string> lines;
    ASSERT_TRUE(readLines(dailyFile(folder.path), lines));
    // The order is fixed: comments with "# " in front, then the from line, then the board lines
    // unchanged.
    EXPECT_EQ(lines, (std::vector<std::string>{"# the daily", "# made by a test", "from 2026-01-01", files.daily.lines[0], "CODE 5"}));
    // fileBytes has the daily at index 0 and tier t at index t + 1, so tier 4 is compared with
    // entry 5. The sizes must include the line ends to match those on disk.
    EXPECT_EQ(std::filesystem::file_size(dailyFile(folder.path)), fileBytes(files)[0]);
    EXPECT_EQ(std::filesystem::file_size(moreFile(folder.path, 4)), fileBytes(files)[5]);

    DailyFiles back;
    ASSERT_TRUE(readDailyFiles(folder.path, back, error)) << error;
    EXPECT_EQ(back.daily.comments, files.daily.comments);
    EXPECT_EQ(back.daily.from, files.daily.from);
    EXPECT_EQ(back.daily.lines, files.daily.lines);
    EXPECT_EQ(back.more[3].comments, files.more[3].comments);
    EXPECT_EQ(back.more[3].from, std::nullopt);
    EXPECT_EQ(back.more[3].lines, files.more[3].lines);
}

TEST(LevelgenDailyFiles, RefusesADailyWithoutItsFirstDate) {
    for (const std::vector<std::string>& daily : std::vector<std::vector<std::string>>{
             {"# no from line", "CODE 5"},
             {"# a date that is none", "from 2026-02-30", "CODE 5"},
             {"CODE 5", "from 2026-01-01"},
         }) {
        const TempFolder folder;
        std::string error;
        // A complete set is written first, so that the daily replaced below is the only thing the
        // reader can object to.
        ASSERT_TRUE(writeDailyFiles(folder.path, DailyFiles{}, error)) << error;
        ASSERT_TRUE(writeLines(dailyFile(folder.path), daily, error)) << error;
        DailyFiles back;
        EXPECT_FALSE(readDailyFiles(folder.path, back, error)) << daily[0];
        // A missing from line, an impossible date and a from line after the first board all end in
        // the same message.
        EXPECT_NE(error.find("no line \"from YYYY-MM-DD\""), std::string::npos) << error;
    }
}

TEST(LevelgenDailyFiles, SplitsABoardLineIntoCodeAndMoves) {
    const std::optional<BoardLineFields> fields = splitBoardLine("B3FEPRJ9PW 22");
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->code, "B3FEPRJ9PW");
    EXPECT_EQ(fields->moves, 22);
    // The split takes exactly one space between code and moves, and only digits for the moves.
    // Signs, doubled or trailing spaces and an empty part are refused, not trimmed.
    for (const char* line : {"B3FEPRJ9PW", "B3FEPRJ9PW ", " 22", "B3FEPRJ9PW  22", "B3FEPRJ9PW 22 ", "B3FEPRJ9PW -2", "B3FEPRJ9PW +2",
                             "B3FEPRJ9PW 2x", "B3FE PRJ9PW 22"}) {
        EXPECT_FALSE(splitBoardLine(line)) << '"' << line << '"';
    }
}

}  // namespace
