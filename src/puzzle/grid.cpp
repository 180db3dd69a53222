// The occupancy grid: marking blocks and the range queries that are the game's whole collision logic.
#include "puzzle/grid.h"

#include <algorithm>

namespace puzzle {

bool Grid::axisOf(int type, Axis& axis) {
    switch (type) {
        case 1:
        case 2: axis = {true, 2}; return true;
        case 4: axis = {true, 3}; return true;
        case 3: axis = {false, 2}; return true;
        case 5: axis = {false, 3}; return true;
        default: return false;
    }
}

bool Grid::reset(int columns, int rows) {
    const int w = std::clamp(columns, 0, kMaxSide), h = std::clamp(rows, 0, kMaxSide);
    cells_.assign(static_cast<size_t>(w), std::vector<int>(static_cast<size_t>(h), 0));
    return w == columns && h == rows;
}

bool Grid::occupied(long long x, long long y) const {
    return x >= 0 && y >= 0 && x < width() && y < height() && cells_[static_cast<size_t>(x)][static_cast<size_t>(y)] == 1;
}

int Grid::setBlock(int type, int tx, int ty, int state) {
    Axis axis;
    const int cells = axisOf(type, axis) ? axis.length : 1;
    int skipped = 0;
    for (int i = 0; i < cells; ++i) {
        // 64-bit sums: an anchor near the int range must not overflow.
        const long long x = tx + (axis.horizontal ? i : 0LL), y = ty + (axis.horizontal ? 0LL : i);
        if (x < 0 || y < 0 || x >= width() || y >= height()) {
            ++skipped;
            continue;
        }
        cells_[static_cast<size_t>(x)][static_cast<size_t>(y)] = state;
    }
    return skipped;
}

int Grid::left(int type, int tx, int ty) const {
    Axis axis;
    if (!axisOf(type, axis)) return 0;
    int p = axis.horizontal ? tx : ty;
    if (p < 0) return 0;
    p = std::min(p, axis.horizontal ? width() : height());  // beyond the edge every cell reads free
    while (p > 0 && !(axis.horizontal ? occupied(p - 1LL, ty) : occupied(tx, p - 1LL))) --p;
    return p;
}

int Grid::right(int type, int tx, int ty) const {
    Axis axis;
    if (!axisOf(type, axis)) return 0;
    const int last = (axis.horizontal ? width() : height()) - axis.length;
    int p = axis.horizontal ? tx : ty;
    if (p > last) return 0;
    p = std::max(p, -axis.length);  // far before the edge every cell reads free
    for (;; ++p) {
        if (p >= last) return p;
        if (axis.horizontal ? occupied(static_cast<long long>(p) + axis.length, ty) : occupied(tx, static_cast<long long>(p) + axis.length))
            return p;
    }
}

}  // namespace puzzle
