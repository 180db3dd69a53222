// Keeping the board in play across a kill: one preference entry per level, "resume_" d "_" l, a JSON text
// with the blocks' cells, the move count and the undo history. An entry that does not fit its level record
// (a changed catalogue, a damaged or edited store) is dropped with a log line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BoardInPlay.h"
#include "puzzle/board.h"

namespace resume {

// A board as kept: cells by record index, the move count, the history oldest first.
struct Stored {
    int moves = 0;
    std::vector<BlockCell> cells;
    std::vector<BlockStep> history;

    friend bool operator==(const Stored&, const Stored&) = default;
};

// The preference key of level l (0-based) of difficulty d.
std::string key(int d, int l);
// {"moves":N,"blocks":[[x,y] or null for a block a hint took, ...],"undo":[[block,fromX,fromY,toX,toY], ...]}
std::string write(const Stored& board);
// The board of such a text; nullopt when it is not of that form.
std::optional<Stored> parse(const std::string& text);
// Empty when the board fits the record (same blocks in their lanes, inside the board, no overlap, the start
// block present, and every move of the history takes back to such a board); otherwise why not.
std::string misfit(const Stored& board, const puzzle::Board& record);

void save(int d, int l, const Stored& board);
void clear(int d, int l);
// The kept board of level l of d, when there is one that fits the record; one that does not is deleted
// with a log line.
std::optional<Stored> load(int d, int l, const puzzle::Board& record);

}  // namespace resume
