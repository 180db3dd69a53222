// Board text of the pool file: writing and reading.
#include "levelgen/board_text.h"

#include <algorithm>
#include <vector>

namespace levelgen {

using puzzle::Block;
using puzzle::Board;

// Starts a row as dots and overwrites the cells of the blocks that cross it. Board y grows
// upwards, so the loop runs down from h - 1 to put the top row first. Blocks must lie inside the
// board, because their x indexes the row directly.
std::string boardText(const Board& board) {
    std::string text;
    for (int y = board.h - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(board.w), '.');
        for (std::size_t i = 0; i < board.blocks.size(); ++i) {
            const Block& b = board.blocks[i];
            if (b.y <= y && y < b.y + b.h) {
                for (int x = b.x; x < b.x + b.w; ++x) {
                    row[static_cast<std::size_t>(x)] = static_cast<char>('a' + i);
                }
            }
        }
        text += row;
        if (y > 0) {
            text += '/';
        }
    }
    return text;
}

// Splits the text into rows, gathers the extent of each letter, then turns the extents into
// blocks. "aa./..b/..b" gives a 3x3 board with 'a' at (0, 2), 2 wide, and 'b' at (2, 0), 2 high;
// the exit becomes (3, 2).
std::optional<Board> parseBoardText(std::string_view text) {
    std::vector<std::string_view> rows;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('/', start);
        rows.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    Board board;
    board.h = static_cast<int>(rows.size());
    board.w = static_cast<int>(rows[0].size());
    // An empty text still yields one row of length 0, so rows[0] exists and the width test rejects
    // it.
    if (board.w == 0 || board.w > puzzle::kMaxSide || board.h > puzzle::kMaxSide) {
        return std::nullopt;
    }
    // Bounding box and cell count of every letter.
    struct Extent {
        // The start values lie outside the board on both sides, so a letter's first cell sets all
        // four bounds.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, cells = 0;
    };
    std::vector<Extent> extents;
    for (int r = 0; r < board.h; ++r) {
        const std::string_view row = rows[static_cast<std::size_t>(r)];
        if (static_cast<int>(row.size()) != board.w) {
            return std::nullopt;
        }
        const int y = board.h - 1 - r;
        for (int x = 0; x < board.w; ++x) {
            const char c = row[static_cast<std::size_t>(x)];
            if (c == '.') {
                continue;
            }
            if (c < 'a' || c > 'z') {
                return std::nullopt;
            }
            const auto i = static_cast<std::size_t>(c - 'a');
            // Letters may appear in any order. A 'c' met first also makes room for 'b', whose cell
            // count stays 0 and fails the test below if 'b' never comes.
            extents.resize(std::max(extents.size(), i + 1));
            Extent& e = extents[i];
            e.x0 = std::min(e.x0, x);
            e.y0 = std::min(e.y0, y);
            e.x1 = std::max(e.x1, x);
            e.y1 = std::max(e.y1, y);
            ++e.cells;
        }
    }
    for (const Extent& e : extents) {
        const Block b{e.x0, e.y0, e.x1 - e.x0 + 1, e.y1 - e.y0 + 1};
        const bool shape = (b.w == 1 && (b.h == 2 || b.h == 3)) || (b.h == 1 && (b.w == 2 || b.w == 3));
        // The cell count catches gaps the bounding box hides: "b.b" has a 3x1 box but two cells.
        if (e.cells == 0 || !shape || e.cells != b.w * b.h) {
            return std::nullopt;
        }
        board.blocks.push_back(b);
    }
    if (board.blocks.empty() || board.blocks[0].w != 2 || board.blocks[0].h != 1) {
        return std::nullopt;
    }
    board.exitX = board.w;
    board.exitY = board.blocks[0].y;
    return board;
}

}  // namespace levelgen
