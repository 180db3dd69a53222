// The occupancy grid of the board being played, with the sliding-range queries of the blocks.
#pragma once

#include <memory>

#include "puzzle/grid.h"

// The game's holder of the board's grid: the names the game uses, delegating to the pure grid.
class TavrelData {
public:
    float frameW = 0;  // width of the board frame in the frame's local units
    float frameH = 0;  // height of the board frame
    // Cell occupancy indexed [column][row]: 1 occupied, anything else free. Column 0 is the leftmost, row 0 the bottom.
    puzzle::Grid blockState;

    // The instance, created on first use.
    static TavrelData& getInstance();
    static void destroyInstance();

    // A new all-free grid of GameData's blockSizex columns by blockSizey rows (sides clamped to the largest
    // board, with a log line).
    void resetBlocks();
    // Writes state into every cell covered by a block of that type anchored at (tx, ty). Cells outside the
    // grid are skipped (with a log line): a broken record never writes outside the board.
    void setBlockState(int blockType, int tx, int ty, int state);
    // The lowest position along the block's axis it can reach by sliding toward column 0 / row 0.
    int getleft(int type, int tx, int ty) const { return blockState.left(type, tx, ty); }
    // The highest position it can reach by sliding toward the right / top edge.
    int getright(int type, int tx, int ty) const { return blockState.right(type, tx, ty); }

    // True when the cell is inside the grid and holds 1; cells outside the grid count as free.
    bool occupied(int x, int y) const { return blockState.occupied(x, y); }
    int width() const { return blockState.width(); }
    int height() const { return blockState.height(); }

private:
    static std::unique_ptr<TavrelData> instance;
};
