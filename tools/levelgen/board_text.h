// A board as one word of text, as the pool file keeps it: the cells row by row from the top, '.' for an empty
// cell, 'a' for the start block and 'b', 'c', ... for the other blocks in board order, rows joined by '/'.
// The exit is where the level editor puts it: right of the board, in the start block's row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/board.h"

namespace levelgen {

// The text of a board whose exit is as the editor writes it (checkEditorRecord); at most 26 blocks.
[[nodiscard]] std::string boardText(const puzzle::Board& board);

// The board of a text, blocks in order of their letters; nullopt when the text is no such board (rows of unequal
// length, a letter missing, a block that is not a rectangle of one of the four shapes, no start block).
[[nodiscard]] std::optional<puzzle::Board> parseBoardText(std::string_view text);

}  // namespace levelgen
