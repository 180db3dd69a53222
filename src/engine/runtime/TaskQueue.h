// Work handed to the main thread from any thread: the queue the engine drains at the start of each frame.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Safe from any thread. Other threads keep a weak pointer to it (Engine::taskQueue), so a task posted after
// the engine is gone is simply dropped.
class TaskQueue {
public:
    void post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (wake_) wake_();
    }
    // Called (on the posting thread) after every post, so that a main loop waiting for events wakes up.
    void setWake(std::function<void()> wake) {
        std::lock_guard lock(mutex_);
        wake_ = std::move(wake);
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }
    // Every task posted so far, oldest first; the queue is left empty.
    std::vector<std::function<void()>> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(tasks_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> wake_;
};

// Posts to a queue if it still exists; false when the engine that drained it is gone.
inline bool postTo(const std::weak_ptr<TaskQueue>& queue, std::function<void()> task) {
    const auto q = queue.lock();
    if (q) q->post(std::move(task));
    return q != nullptr;
}

}  // namespace engine
