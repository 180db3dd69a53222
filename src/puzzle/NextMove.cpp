// The board in play made into a board for the solver, and the first move of its solution made into a block step.
#include "puzzle/NextMove.h"

#include <cmath>

namespace puzzle {
namespace {
// A whole cell coordinate, or -1 for one between cells.
int wholeCell(float coordinate) { return std::floor(coordinate) == coordinate ? int(coordinate) : -1; }
}  // namespace

StandingBoard standingBoard(const BoardInPlay& play) {
    StandingBoard s;
    s.board.w = play.record().w;
    s.board.h = play.record().h;
    s.board.exitX = wholeCell(play.exitX());
    s.board.exitY = wholeCell(play.exitY());
    for (int i = 0; i < play.blockCount(); ++i) {
        const BlockCell& cell = play.cells()[size_t(i)];
        if (cell.removed) continue;
        const Block& shape = play.record().blocks[size_t(i)];
        s.board.blocks.push_back({cell.x, cell.y, shape.w, shape.h});
        s.recordIndex.push_back(i);
    }
    return s;
}

NextMove nextMoveOf(const StandingBoard& standing, const Solution& solution) {
    if (!solution.complete) return {NextMove::Outcome::Unfinished, {}};
    if (!solution.solvable || solution.path.empty()) return {};
    const Move& first = solution.path.front();
    if (first.block < 0 || size_t(first.block) >= standing.board.blocks.size()) return {};
    const Block& block = standing.board.blocks[size_t(first.block)];
    BlockStep step{standing.recordIndex[size_t(first.block)], block.x, block.y, block.x, block.y};
    (block.horizontal() ? step.toX : step.toY) = first.to;
    return {NextMove::Outcome::Move, step};
}

}  // namespace puzzle
