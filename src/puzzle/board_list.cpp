// Reading lists of coded boards.
#include "puzzle/board_list.h"

#include <charconv>

#include "puzzle/share_code.h"

namespace puzzle {
namespace {

constexpr int kMostListedMoves = 10000;  // far beyond any board the game holds: a larger count is a damaged line

// The whole text must be the number: "12 " and "+12" give nullopt, as does a count too large for
// an int.
std::optional<int> movesOf(std::string_view text) {
    int moves = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), moves);
    if (error != std::errc() || end != text.data() + text.size() || moves < 0 || moves > kMostListedMoves) return std::nullopt;
    return moves;
}

}  // namespace

BoardList splitBoardList(std::string_view text) {
    BoardList list;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        // The last line may lack a line feed; text then becomes empty, which ends the loop.
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        // Drops the carriage return of a CRLF ending, which would otherwise end up in the move
        // count or the date.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("from ")) {
            // A later "from" line replaces an earlier one, and the text is kept without checking
            // that it is a date.
            list.from = std::string(line.substr(5));
            continue;
        }
        list.lines.emplace_back(line);
    }
    return list;
}

ListedLine readListedBoard(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return {std::nullopt, "no move count after the code"};
    const std::string_view code = line.substr(0, space);
    // Everything after the first space must be the count, so "CODE 12 x" is refused. This comes
    // before the code is decoded.
    const auto moves = movesOf(line.substr(space + 1));
    if (!moves) return {std::nullopt, "\"" + std::string(line.substr(space + 1)) + "\" is no move count"};
    CodeReading reading = readShareCode(code);
    if (!reading.board) return {std::nullopt, reading.refusal};
    return {ListedBoard{std::move(*reading.board), std::string(code), *moves}, ""};
}

}  // namespace puzzle
