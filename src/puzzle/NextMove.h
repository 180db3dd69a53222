// The next move of a shortest solution of the board in play: the board as it stands made into a board for the
// solver, and the solver's answer turned back into a move of the board in play.
#pragma once

#include <vector>

#include "puzzle/BoardInPlay.h"
#include "puzzle/solver.h"

namespace puzzle {

// The board in play as it stands, as the solver takes it: the blocks on the board at their cells in record order (a
// block a hint took is left out), with the record index of each.
struct StandingBoard {
    Board board;
    std::vector<int> recordIndex;  // [i]: the record index of board.blocks[i]
};

// The standing board of a board in play. An exit between cells, where the start block never wins, is given as no
// exit at all (-1), which the solver finds unsolvable.
[[nodiscard]] StandingBoard standingBoard(const BoardInPlay& play);

// What a solve of the standing board says to show.
struct NextMove {
    enum class Outcome {
        Move,        // step is the first move of a shortest solution
        NoMove,      // the board is unsolvable, or already solved: there is no move to show
        Unfinished,  // the search stopped at its limit of positions without an answer
    };
    Outcome outcome = Outcome::NoMove;
    BlockStep step;  // the block by its record index, from its cell to the cell it should slide to
};

// The move to show from a solve of a standing board.
[[nodiscard]] NextMove nextMoveOf(const StandingBoard& standing, const Solution& solution);

}  // namespace puzzle
