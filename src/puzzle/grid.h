// The occupancy grid of a board: one integer per cell, 1 where a block stands, and how far a block can slide.
#pragma once

#include <vector>

#include "puzzle/board.h"

namespace puzzle {

// Cells indexed [column][row]: column 0 is the leftmost, row 0 the bottom row. Only the value 1 blocks a
// cell; any other value counts as free. The size is fixed when the grid is reset and is always within
// 0..kMaxSide on each side.
class Grid {
public:
    // The sliding axis and length of a block type: 1 and 2 are 2 cells along x, 4 is 3 along x, 3 is 2
    // along y, 5 is 3 along y. Any other type does not slide.
    struct Axis {
        bool horizontal = true;
        int length = 1;
    };
    static bool axisOf(int type, Axis& axis);

    // A new all-free grid; sides outside 0..kMaxSide are clamped (the return value is false when one was).
    bool reset(int columns, int rows);

    int width() const { return static_cast<int>(cells_.size()); }
    int height() const { return cells_.empty() ? 0 : static_cast<int>(cells_.front().size()); }
    // One column of cells, for reading and writing single cells; x must be in 0..width()-1.
    std::vector<int>& operator[](int x) { return cells_.at(static_cast<size_t>(x)); }
    const std::vector<int>& operator[](int x) const { return cells_.at(static_cast<size_t>(x)); }

    // True when the cell is inside the grid and holds 1; cells outside count as free.
    bool occupied(long long x, long long y) const;
    // Writes state into every cell a block of that type anchored at (tx, ty) covers (one cell for types that
    // do not slide). Cells outside the grid are skipped; the return value is how many were.
    int setBlock(int type, int tx, int ty, int state);
    // The lowest position along the block's axis it can reach from (tx, ty) sliding toward column 0 / row 0;
    // 0 for types that do not slide.
    int left(int type, int tx, int ty) const;
    // The highest position it can reach sliding toward the right / top edge; 0 for types that do not slide
    // and for a start beyond the last position.
    int right(int type, int tx, int ty) const;

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    std::vector<std::vector<int>> cells_;
};

}  // namespace puzzle
