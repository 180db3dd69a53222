// The board in play: the player's move count against the level's par, each block's cell, and the history of
// moves that undo takes back. Saved to the preference store after every change, so a killed game resumes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/runtime/SceneObject.h"

// One move: block (its index in the level record) slid from one anchor cell to another.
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

class BoardInPlay {
public:
    int moves = 0;                   // blocks released in another cell than they were pressed in
    int par = 0;                     // the level's optimal move count ("s"."moves" of its record); 0 when unknown
    std::vector<BlockCell> cells;    // by record index
    std::vector<BlockStep> history;  // oldest first; undo takes the last
    bool saved = true;               // the board is kept for resuming (false while the editor tests a record)

    static BoardInPlay& getInstance();
    static void destroyInstance();

    // A new board of the given par and blocks (by record index); no moves, no history, no block objects.
    void startBoard(int levelPar, std::vector<BlockCell> blockCells);
    // The block object built for record index i.
    void attach(int index, engine::SceneObject* block);
    // The record index of a block object of this board, or -1.
    int indexOf(const engine::SceneObject* block) const;
    // The block object of record index i, or nullptr once it is gone.
    engine::SceneObject* blockAt(int index) const;

    // A block was released: a move when the cell differs from the one it was pressed in. Saves the board.
    void released(const engine::SceneObject* block, int fromX, int fromY, int toX, int toY);
    // A hint took the block off the board: it stays off, and the moves before it can no longer be taken back.
    void removed(const engine::SceneObject* block);
    // Takes the last move off the history and the counter; the caller slides its block back.
    std::optional<BlockStep> takeBack();

    // Writes the board for resuming under the current difficulty and level (nothing while not saved).
    void save() const;

private:
    std::vector<engine::Handle<engine::SceneObject>> objects_;
    static std::unique_ptr<BoardInPlay> instance;
};
