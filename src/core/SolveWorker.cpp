// The solver thread: takes the newest waiting board, solves it, posts the answer.
#include "core/SolveWorker.h"

#include <utility>

#ifdef __EMSCRIPTEN__
// Solves boards and posts each answer to queue_. The browser build solves inside request(), so the
// caller waits for it; the other build leaves the job in waiting_ under mutex_, where run() picks
// it up on the thread.
SolveWorker::SolveWorker(std::weak_ptr<engine::TaskQueue> queue) : queue_(std::move(queue)) {}

SolveWorker::~SolveWorker() = default;

void SolveWorker::request(puzzle::Board board, puzzle::SearchOptions options, Answer answer) {
    puzzle::Solution solution = puzzle::solve(board, options);
    engine::postTo(queue_, [answer = std::move(answer), solution = std::move(solution)] { answer(solution); });
}
#else
SolveWorker::SolveWorker(std::weak_ptr<engine::TaskQueue> queue)
    : queue_(std::move(queue)), thread_([this](std::stop_token stop) { run(stop); }) {}

SolveWorker::~SolveWorker() = default;  // the thread is asked to stop and joined first (it is the last member)

void SolveWorker::request(puzzle::Board board, puzzle::SearchOptions options, Answer answer) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = Job{std::move(board), options, std::move(answer)};
    }
    wake_.notify_one();
}

void SolveWorker::run(std::stop_token stop) {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // A stop request ends the wait too; the second test drops a board still waiting then,
            // for which the wait returns true.
            if (!wake_.wait(lock, stop, [this] { return waiting_.has_value(); }) || stop.stop_requested()) return;
            job = std::move(*waiting_);
            // A moved-from optional still holds a value: without the reset the loop would take the
            // emptied job again.
            waiting_.reset();
        }
        // Solved with the mutex released, so request() can replace the waiting board meanwhile.
        puzzle::Solution solution = puzzle::solve(job.board, job.options);
        engine::postTo(queue_, [answer = std::move(job.answer), solution = std::move(solution)] { answer(solution); });
    }
}
#endif
