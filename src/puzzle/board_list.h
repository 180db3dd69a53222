// Lists of boards shipped as codes, one per line: the daily puzzle's boards by date and the further boards of each
// difficulty. Lines starting with '#' are comments; a "from YYYY-MM-DD" line gives the date of the first board; every
// other line is "CODE MOVES", a board code and the board's optimal number of moves. A list is split into its lines
// at once and each board read when it is asked for, so that a list of thousands costs nothing until then.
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
    std::vector<std::string> lines;   // the board lines, in order
};

// Splits a list into its "from" line and its board lines (comments and empty lines dropped).
[[nodiscard]] BoardList splitBoardList(std::string_view text);

// One board line read: the board, or why the line names none (no board the game plays, no move count).
struct ListedLine {
    std::optional<ListedBoard> board;
    std::string fault;
};
[[nodiscard]] ListedLine readListedBoard(std::string_view line);

}  // namespace puzzle
