// Lists of boards shipped as codes, one per line: the daily puzzle's boards by date and the further boards of each
// difficulty. Lines starting with '#' are comments; a "from YYYY-MM-DD" line gives the date of the first board; every
// other line is "CODE MOVES", a board code and the board's optimal number of moves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"

namespace puzzle {

struct ListedBoard {
    Board board;
    std::string code;
    int moves = 0;
};

struct BoardList {
    std::optional<std::string> from;  // the text after "from", when the list has such a line
    std::vector<ListedBoard> boards;
    std::vector<std::string> faults;  // one line per line that is skipped, with its number and why
};

// Reads a list; a line that names no board the game plays, or no move count, is skipped with a fault.
[[nodiscard]] BoardList readBoardList(std::string_view text);

}  // namespace puzzle
