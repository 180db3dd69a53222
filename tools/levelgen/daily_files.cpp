// Reading and writing the daily and more files.
#include "levelgen/daily_files.h"

#include <charconv>

#include "levelgen/catalogue_files.h"
#include "puzzle/share_code.h"

namespace levelgen {

namespace {

// The trailing space is part of the prefix, so readBoardFile hands parseDate the bare date.
constexpr std::string_view kFrom = "from ";

// Builds the lines in the order readBoardFile takes them apart. Writing and byte counting both go
// through here, so the sizes from fileBytes follow any change of format.
std::vector<std::string> fileLines(const BoardFile& file) {
    std::vector<std::string> lines;
    for (const std::string& c : file.comments) {
        lines.push_back("# " + c);
    }
    if (file.from) {
        lines.push_back(std::string(kFrom) + dateText(*file.from));
    }
    lines.insert(lines.end(), file.lines.begin(), file.lines.end());
    return lines;
}

// Splits a file's lines into its comments, the daily file's from line and the board lines.
bool readBoardFile(const std::filesystem::path& path, bool daily, BoardFile& out, std::string& error) {
    std::vector<std::string> lines;
    if (!readLines(path, lines)) {
        error = "cannot read " + path.string();
        return false;
    }
    // Clears what an earlier read left: comments are appended below, and a stale date would pass
    // for this file's own.
    out = BoardFile{};
    std::size_t i = 0;
    // Only the leading run of # lines counts as comments; a later one is kept as a board line. The
    // space is optional here, so "#a" reads as "a" and is written back as "# a".
    for (; i < lines.size() && lines[i].starts_with('#'); ++i) {
        out.comments.push_back(lines[i].substr(lines[i].starts_with("# ") ? 2 : 1));
    }
    if (daily) {
        if (i < lines.size() && lines[i].starts_with(kFrom)) {
            out.from = parseDate(std::string_view(lines[i]).substr(kFrom.size()));
        }
        // Catches a missing from line and a date that parseDate turns down alike, as both leave
        // the date empty.
        if (!out.from) {
            error = path.string() + ": no line \"from YYYY-MM-DD\" after the comments";
            return false;
        }
        ++i;
    }
    // The rest is kept without parsing. In the daily file a line's position is its date, so
    // dropping a bad one here would move every later board a day earlier.
    out.lines.assign(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
    return true;
}

std::size_t bytesOf(const BoardFile& file) {
    std::size_t bytes = 0;
    for (const std::string& line : fileLines(file)) {
        // The extra byte is the line feed: a comment "x" becomes "# x" and counts 4.
        bytes += line.size() + 1;
    }
    return bytes;
}

}  // namespace

std::filesystem::path dailyFile(const std::filesystem::path& assetDir) { return assetDir / "tavrel" / "daily.txt"; }

std::filesystem::path moreFile(const std::filesystem::path& assetDir, int tier) {
    return assetDir / "tavrel" / ("more" + std::to_string(tier) + ".txt");
}

std::string boardLine(const puzzle::Board& board, int moves) { return puzzle::shareCode(board) + " " + std::to_string(moves); }

std::optional<BoardLineFields> splitBoardLine(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos) {
        return std::nullopt;
    }
    BoardLineFields fields{std::string(line.substr(0, space))};
    const char* end = line.data() + line.size();
    // from_chars skips no blanks and takes no plus sign, and stop must reach the line's end, so
    // "AB +7" and "AB 7x" fail. It does accept a minus, hence the separate test. With nothing
    // after the space it reports an error, and line[space + 1] is not read.
    const auto [stop, error] = std::from_chars(line.data() + space + 1, end, fields.moves);
    if (error != std::errc{} || stop != end || line[space + 1] == '-') {
        return std::nullopt;
    }
    return fields;
}

bool readDailyFiles(const std::filesystem::path& assetDir, DailyFiles& out, std::string& error) {
    if (!readBoardFile(dailyFile(assetDir), true, out.daily, error)) {
        return false;
    }
    for (int t = 0; t < kTiers; ++t) {
        if (!readBoardFile(moreFile(assetDir, t), false, out.more[static_cast<std::size_t>(t)], error)) {
            return false;
        }
    }
    return true;
}

bool writeDailyFiles(const std::filesystem::path& assetDir, const DailyFiles& files, std::string& error) {
    std::filesystem::create_directories(assetDir / "tavrel");
    if (!writeLines(dailyFile(assetDir), fileLines(files.daily), error)) {
        return false;
    }
    for (int t = 0; t < kTiers; ++t) {
        if (!writeLines(moreFile(assetDir, t), fileLines(files.more[static_cast<std::size_t>(t)]), error)) {
            return false;
        }
    }
    return true;
}

std::array<std::size_t, kTiers + 1> fileBytes(const DailyFiles& files) {
    std::array<std::size_t, kTiers + 1> bytes{};
    bytes[0] = bytesOf(files.daily);
    for (int t = 0; t < kTiers; ++t) {
        bytes[static_cast<std::size_t>(t) + 1] = bytesOf(files.more[static_cast<std::size_t>(t)]);
    }
    return bytes;
}

}  // namespace levelgen
