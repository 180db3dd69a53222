// A thread of its own that solves boards (the editor's solver line, the hint that shows a move), one at a time, and
// hands each answer to the main thread through the engine's task queue. The browser build has no threads: there a
// board is solved when it is asked for (each asker bounds its solves) and the answer still comes through the queue.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#include <thread>
#endif

#include "engine/runtime/TaskQueue.h"
#include "puzzle/solver.h"

class SolveWorker {
public:
    // Runs on the main thread (the thread that drains the queue) with the solver's answer.
    using Answer = std::function<void(const puzzle::Solution&)>;

    // Starts the thread; answers are posted to queue, and dropped once it is gone.
    explicit SolveWorker(std::weak_ptr<engine::TaskQueue> queue);
    // Drops a board still waiting and waits for the solve in progress to end.
    ~SolveWorker();
    SolveWorker(const SolveWorker&) = delete;
    SolveWorker& operator=(const SolveWorker&) = delete;

    // Queues a board to solve; it replaces a board still waiting (not the one being solved).
    void request(puzzle::Board board, puzzle::SearchOptions options, Answer answer);

private:
    struct Job {
        puzzle::Board board;
        puzzle::SearchOptions options;
        Answer answer;
    };
    std::weak_ptr<engine::TaskQueue> queue_;
#ifndef __EMSCRIPTEN__
    void run(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Job> waiting_;  // guarded by mutex_
    std::jthread thread_;         // last: started after the members it uses, stopped and joined before they go
#endif
};
