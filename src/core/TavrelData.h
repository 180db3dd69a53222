// The occupancy grid of the board being played, with the sliding-range queries of the blocks: a view of the board
// in play, whose grid is made from its blocks.
#pragma once

#include "puzzle/BoardInPlay.h"

class TavrelData {
public:
    float frameW = 0;  // width of the board frame in the frame's local units
    float frameH = 0;  // height of the board frame

    explicit TavrelData(const puzzle::BoardInPlay& board) : board_(board) {}

    // The current run's grid (GameRun::current().tavrelData).
    static TavrelData& getInstance();

    // Cell occupancy indexed [column][row]: 1 occupied, anything else free. Column 0 is the leftmost, row 0 the
    // bottom. A held block is left out, as it is while the player drags it.
    const puzzle::Grid& blockState() const { return board_.grid(); }
    // The lowest position along the block's axis it can reach by sliding toward column 0 / row 0.
    int getleft(int type, int tx, int ty) const { return blockState().left(type, tx, ty); }
    // The highest position it can reach by sliding toward the right / top edge.
    int getright(int type, int tx, int ty) const { return blockState().right(type, tx, ty); }

    // True when the cell is inside the grid and holds 1; cells outside the grid count as free.
    bool occupied(int x, int y) const { return blockState().occupied(x, y); }
    int width() const { return blockState().width(); }
    int height() const { return blockState().height(); }

private:
    const puzzle::BoardInPlay& board_;
};
