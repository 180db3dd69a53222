// Reading lists of coded boards.
#include "puzzle/board_list.h"

#include <charconv>

#include "puzzle/share_code.h"

namespace puzzle {
namespace {

constexpr int kMostListedMoves = 10000;  // far beyond any board the game holds: a larger count is a damaged line

std::optional<int> movesOf(std::string_view text) {
    int moves = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), moves);
    if (error != std::errc() || end != text.data() + text.size() || moves < 0 || moves > kMostListedMoves) return std::nullopt;
    return moves;
}

// One board line, or the reason it is none.
std::string readBoardLine(std::string_view line, BoardList& list) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return "no move count after the code";
    const std::string_view code = line.substr(0, space);
    const auto moves = movesOf(line.substr(space + 1));
    if (!moves) return "\"" + std::string(line.substr(space + 1)) + "\" is no move count";
    CodeReading reading = readShareCode(code);
    if (!reading.board) return reading.refusal;
    list.boards.push_back({std::move(*reading.board), std::string(code), *moves});
    return "";
}

}  // namespace

BoardList readBoardList(std::string_view text) {
    BoardList list;
    int number = 0;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with("from ")) {
            list.from = std::string(line.substr(5));
            continue;
        }
        if (const std::string why = readBoardLine(line, list); !why.empty())
            list.faults.push_back("line " + std::to_string(number) + ": " + why);
    }
    return list;
}

}  // namespace puzzle
