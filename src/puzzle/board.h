// Board and level record of the sliding-block puzzle: blocks, exit, record parsing and writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace puzzle {

// One block: lower-left cell (x, y), size w x h in cells. Cell (0, 0) is the lower-left cell of the board.
struct Block {
    int x = 0, y = 0, w = 0, h = 0;

    // True when the block slides along x (it is wider than high); false when it slides along y.
    [[nodiscard]] constexpr bool horizontal() const { return w > h; }
    // Length of the block along its axis, in cells.
    [[nodiscard]] constexpr int length() const { return horizontal() ? w : h; }
    // Position of the lower-left cell along the axis: x for a horizontal block, y for a vertical one.
    [[nodiscard]] constexpr int pos() const { return horizontal() ? x : y; }
    // The fixed coordinate across the axis (the block's lane): y for a horizontal block, x for a vertical one.
    [[nodiscard]] constexpr int lane() const { return horizontal() ? y : x; }
    // Moves the block to position p along its axis.
    constexpr void setPos(int p) { (horizontal() ? x : y) = p; }

    friend constexpr bool operator==(const Block&, const Block&) = default;
};

// A board: size w x h, blocks in record order (blocks[0] is the start block), exit cell (exitX, exitY).
// The start block wins when its lower-left cell is at column exitX - 2 in row exitY.
struct Board {
    int w = 0, h = 0;
    std::vector<Block> blocks;
    int exitX = 0, exitY = 0;

    friend bool operator==(const Board&, const Board&) = default;
};

// Largest board side the solver accepts: the editor's largest board (it makes 5 to 20).
inline constexpr int kMaxSide = 20;

// The board of a record object ("w", "h", "b", "e"; "s" ignored) by the game's reading rules: numbers
// truncated toward zero, numeric strings read as numbers, absent or non-numeric values read as 0.
[[nodiscard]] Board boardOf(const nlohmann::json& record);

// Parses one record line into its board (boardOf). Returns nullopt when the text is longer than a record can
// be (64 KiB) or is not a JSON object. The board is not validated (see checkBoard, and readRecord for the
// game's bounds).
[[nodiscard]] std::optional<Board> parseRecord(std::string_view line);

// Reads "s"."moves" of a record line as an integer; nullopt when the line is not JSON or holds no such number.
[[nodiscard]] std::optional<int> parseStoredMoves(std::string_view line);

// Writes the record as the level editor does: compact JSON, keys "b", "e", "w", "h" (block keys "x", "y",
// "w", "h"), blocks in board order, then "s":{"moves":N} at the end when moves is given.
[[nodiscard]] std::string writeRecord(const Board& board, std::optional<int> moves = std::nullopt);

// Returns an empty string when the solver can take the board, else a one-line reason: side in 1..kMaxSide,
// at least one block, blocks[0] is 2x1, every block 2x1, 1x2, 3x1 or 1x3, inside the board, no overlap,
// exitY equal to the start block's row and exitX in 2..w.
[[nodiscard]] std::string checkBoard(const Board& board);

// The same checks plus the editor's rule exitX == w; empty string when the record is as the editor writes it.
[[nodiscard]] std::string checkEditorRecord(const Board& board);

// True when the start block has no block between it and its goal column exitX - 2 (it could drive straight out),
// or already stands there. Precondition: checkBoard(board) is empty.
[[nodiscard]] bool startHasClearPath(const Board& board);

// Canonical block order: start block first, then the others sorted by (axis, lane, position). Blocks of one lane
// never pass each other, so every position of a cluster gets the same order; the board's positions are unchanged.
[[nodiscard]] Board canonical(const Board& board);

}  // namespace puzzle
