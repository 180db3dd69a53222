// A board written as a short code of plain letters and digits, to pass on and type back in. A code names the
// board itself (its size, exit and blocks), not a place in a catalogue, so it stays valid when catalogues change.
//
// The code is one number written in base 31 with the characters of kCodeAlphabet (no 0, O, 1, I or L), read
// case-insensitively, followed by one check character. The number is a mixed-radix reading of the board: a kind
// (the common 6 x 6 board with its exit on the right edge, or any other size), the start block's cell, then every
// cell not yet covered, bottom row first, as one of the blocks that may start there or empty. Each digit has only
// as many values as the board leaves open there, so a board costs what it holds and no more.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/board.h"

namespace puzzle {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// The longest code read: the longest a 20 x 20 board can take is 194 characters; longer text is refused unread.
inline constexpr std::size_t kMaxCodeLength = 256;

// The code of a board that checkBoard accepts; empty when it does not (overlaps, odd sizes: such a board has none).
[[nodiscard]] std::string shareCode(const Board& board);

// What reading a code found: the board (start block first, the others in the order the cells were read), or a
// one-line reason for the player when the text is no code.
struct CodeReading {
    std::optional<Board> board;
    std::string refusal;
};
// Reads a code typed or pasted by a player: letters in either case; spaces and dashes between them are ignored.
[[nodiscard]] CodeReading readShareCode(std::string_view text);

// The same board up to the order of the blocks after the start block.
[[nodiscard]] bool sameBoard(const Board& a, const Board& b);

}  // namespace puzzle
