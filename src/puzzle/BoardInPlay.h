// The board in play: the blocks of a level as they stand, the occupancy grid derived from them, the range a block
// may slide, moves against par, undo, the hint's removal of a block, and the text kept to resume it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/grid.h"

namespace puzzle {

// One move: block (its index in the record) slid from one anchor cell to another.
struct BlockStep {
    int block = 0;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;

    friend bool operator==(const BlockStep&, const BlockStep&) = default;
};

// A block of the board in play: its anchor cell, or (0, 0) and removed once a hint has taken it off the board.
struct BlockCell {
    int x = 0, y = 0;
    bool removed = false;

    friend bool operator==(const BlockCell&, const BlockCell&) = default;
};

// The type of the block at index i of a record: a 2x1 first block is the start block (1); other 2x1 blocks and
// blocks of any size that is none of the four shapes are 2, 1x2 is 3, 3x1 is 4, 1x3 is 5.
[[nodiscard]] int blockType(const Block& block, std::size_t index);

// What releasing a held block did.
enum class Release {
    Stayed,   // it is back in the cell it was held in: no move
    Moved,    // it slid to another cell of its lane inside its range: one move
    Won,      // that move brought the start block to the exit
    Refused,  // the cell is not one it can reach: it stays where it was held
};

// A sliding range along a block's axis: the lowest and highest positions (column or row of its anchor).
struct SlideRange {
    int low = 0, high = 0;
};

// The rules of one board in play. Blocks are known by their record index; a block covers the cells of its type
// (the grid's table), so a record played as it stands (odd sizes, overlaps, blocks reaching outside) follows the
// same rules as the grid always did. The grid is never written by hand: it is made from the blocks when asked.
class BoardInPlay {
public:
    // A new board of a record's blocks at their record cells, with the level's par (0 when unknown) and its exit.
    // The exit is taken as given (records may place it between cells, where the start block never wins). False
    // when a side of the board lies outside 0..kMaxSide: the grid is clamped to it.
    bool start(const Board& record, int par, float exitX, float exitY);
    // The same with the record's own exit cell.
    bool start(const Board& record, int par) { return start(record, par, float(record.exitX), float(record.exitY)); }

    const Board& record() const { return record_; }
    int par() const { return par_; }
    // Moves made: releases in another cell than the one held in, less those taken back.
    int moves() const { return moves_; }
    const std::vector<BlockCell>& cells() const { return cells_; }
    // The moves undo can take back, oldest first.
    const std::vector<BlockStep>& history() const { return history_; }
    int blockCount() const { return int(cells_.size()); }
    // The type of block i (blockType); 0 for an index outside the record.
    int typeOf(int block) const;
    // True once the start block has reached the exit.
    bool won() const { return won_; }
    // The exit cell the board was started with (between cells when a record places it there).
    float exitX() const { return exitX_; }
    float exitY() const { return exitY_; }
    // The block held between hold and release, or -1.
    int held() const { return held_; }
    // Occupancy of the blocks as they stand: 1 in every cell a block on the board covers, a held block left out.
    const Grid& grid() const;

    // Takes hold of a block: it leaves the grid until it is released, and the positions it may slide to along its
    // axis from its cell are returned. Nothing for a removed block or one outside the record, on a won board, or
    // while another block is held.
    std::optional<SlideRange> hold(int block);
    // Lets the held block go at an anchor cell (see Release). Only the held block can be released.
    Release release(int block, int x, int y);
    // Takes the last move back: its block returns to the cell it came from. Nothing when there is no move to take
    // back or a block is held.
    std::optional<BlockStep> undo();
    // The block a hint takes: the first block in record order that is not the start block and is on the board; -1
    // when there is none.
    int hintBlock() const;
    // Takes a block off the board for good (a hint); the moves before it can no longer be taken back. False for the
    // start block, a block already removed, one outside the record, or a held block.
    bool remove(int block);

    // The board kept for resuming, as text: {"blocks":[[x,y] or null for a removed block, ...],"moves":N,
    // "undo":[[block,fromX,fromY,toX,toY], ...]}.
    std::string saved() const;
    // Goes on from a kept board. Empty when the text is a board that fits the record (the same blocks in their
    // lanes, inside the board, no overlap, the start block on the board, and every move of its history taking back
    // to such a board) and it is now the board in play; otherwise why not, and nothing changes.
    std::string resume(const std::string& text);

private:
    Board record_;
    std::vector<int> types_;
    std::vector<BlockCell> cells_;
    std::vector<BlockStep> history_;
    SlideRange heldRange_;
    float exitX_ = 0, exitY_ = 0;
    int par_ = 0, moves_ = 0, held_ = -1;
    bool won_ = false;
    mutable Grid grid_;
    mutable bool gridStale_ = true;

    bool onBoard(int block) const { return block >= 0 && block < blockCount() && !cells_[size_t(block)].removed; }
    void changed() { gridStale_ = true; }
};

// Stars for a win in moves against the level's par: 3 at par or below, 2 up to par + max(2, par / 4 rounded up),
// 1 beyond; 0 when the par is unknown (0 or less) or there are no moves: such a win is not rated.
[[nodiscard]] int starsForMoves(int moves, int par);

}  // namespace puzzle
