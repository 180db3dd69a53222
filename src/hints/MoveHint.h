// The hint that shows a move: the next move of a shortest solution of the board in play, solved on the solver
// thread and handed back to the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/SolveWorker.h"
#include "puzzle/NextMove.h"

class MoveHint {
public:
    // Memory one search may take; a board whose search needs more is answered as unfinished.
    static constexpr std::size_t kSearchBytes = std::size_t{64} << 20;
    // Runs on the main thread with the move to show.
    using Done = std::function<void(const puzzle::NextMove&)>;

    MoveHint();
    // An answer still on its way is dropped; a search in progress is waited for.
    ~MoveHint();
    // A copy (of the panel that holds it) starts with nothing asked and no thread of its own.
    MoveHint(const MoveHint&);
    MoveHint& operator=(const MoveHint&) = delete;

    // Asks for the next move of the run's board in play as it stands. done runs when the answer comes, unless the
    // ask was dropped first or the board has changed by then. False, and nothing asked, while an answer is awaited.
    bool ask(Done done);
    // True from an ask to its answer (or its drop).
    bool waiting() const { return waiting_; }
    // Forgets the answer awaited: it is dropped when it comes.
    void drop();

private:
    std::unique_ptr<SolveWorker> worker_;                     // started at the first ask
    std::shared_ptr<int> latest_ = std::make_shared<int>(0);  // the number of the latest ask; answers see it weakly
    bool waiting_ = false;
};
