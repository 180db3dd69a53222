// The files of the daily puzzle and of the boards offered after each pack: ASSETDIR/tavrel/daily.txt and
// more0.txt (easy) .. more4.txt (expert). Each holds comment lines ("# ..."), then, in the daily file only, the line
// "from YYYY-MM-DD", then one line "<CODE> <optimal moves>" per board (puzzle/share_code.h). The daily file's k-th
// board line (from 0) is the board of the date `from` + k days; the more files list their boards in rising
// difficulty.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelgen/daily_calendar.h"
#include "levelgen/tiers.h"
#include "puzzle/board.h"

namespace levelgen {

struct BoardFile {
    std::vector<std::string> comments;  // each without its "# "
    std::optional<Date> from;           // the daily file's first date; none in a more file
    std::vector<std::string> lines;     // the board lines
};

struct DailyFiles {
    BoardFile daily;
    std::array<BoardFile, kTiers> more;
};

[[nodiscard]] std::filesystem::path dailyFile(const std::filesystem::path& assetDir);
[[nodiscard]] std::filesystem::path moreFile(const std::filesystem::path& assetDir, int tier);

// The line of a board: its code, a space, its optimal moves.
[[nodiscard]] std::string boardLine(const puzzle::Board& board, int moves);

// The two fields of a board line; nullopt when the line is not a word, one space and a number of decimal digits.
struct BoardLineFields {
    std::string code;
    int moves = 0;
};
[[nodiscard]] std::optional<BoardLineFields> splitBoardLine(std::string_view line);

// Reads the six files, split at line feeds; false with `error` when a file cannot be read or the daily file has no
// "from" line with a date after its comments.
bool readDailyFiles(const std::filesystem::path& assetDir, DailyFiles& out, std::string& error);

// Writes the six files, each line ended by a line feed; false with `error` when a file cannot be written.
bool writeDailyFiles(const std::filesystem::path& assetDir, const DailyFiles& files, std::string& error);

// The bytes of each file as written: daily.txt, then more0.txt .. more4.txt.
[[nodiscard]] std::array<std::size_t, kTiers + 1> fileBytes(const DailyFiles& files);

}  // namespace levelgen
