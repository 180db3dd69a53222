// The hint that shows a move: the board in play to the solver thread, its first move of a shortest solution back.
#include "hints/MoveHint.h"

#include <utility>

#include "core/GameRun.h"
#include "engine/runtime/Engine.h"

MoveHint::MoveHint() = default;
MoveHint::MoveHint(const MoveHint&) : MoveHint() {}
MoveHint::~MoveHint() = default;

bool MoveHint::ask(Done done) {
    if (waiting_) return false;
    waiting_ = true;
    const int number = ++*latest_;
    puzzle::StandingBoard standing = puzzle::standingBoard(GameRun::current().board);
    const puzzle::Board board = standing.board;  // a copy: the answer takes standing along
    // A board the solver refuses is answered at once as unsolvable; the others may take kSearchBytes.
    const std::size_t positions = puzzle::checkBoard(board).empty() ? puzzle::positionsWithin(board, kSearchBytes) : 0;
    if (!worker_) worker_ = std::make_unique<SolveWorker>(engine::Engine::current().taskQueue());
    worker_->request(board, {puzzle::Path::Auto, positions},
                     [this, latest = std::weak_ptr<int>(latest_), number, standing = std::move(standing),
                      done = std::move(done)](const puzzle::Solution& solution) {
                         // Only the latest ask of a hint still alive, for the board that still stands, is answered.
                         const auto alive = latest.lock();
                         if (!alive || *alive != number) return;
                         waiting_ = false;
                         if (puzzle::standingBoard(GameRun::current().board).board != standing.board) return;
                         done(puzzle::nextMoveOf(standing, solution));
                     });
    return true;
}

void MoveHint::drop() {
    ++*latest_;
    waiting_ = false;
}
