// The stand-ins' own thread: runs posted tasks at their due time, as a real SDK raises its events.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace sdk {

// One thread with a timed queue. Tasks run one at a time in the order they fall due, tasks due at the same
// moment in the order they were posted. The tasks never touch the engine: that is main-thread only.
// The browser build has no threads: there each task is a timed callback of the browser's event loop, which
// runs between frames as a real SDK's events do in a page; tasks not yet run when the queue goes are dropped.
class CallbackThread {
public:
    // The longest delay a task may wait, in seconds; longer ones are shortened to it.
    static constexpr double kLongestDelay = 3600;

    CallbackThread();
    // Stops the thread: a running task finishes first, tasks not yet run are dropped.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs task on this thread delaySeconds from now (clamped to 0 to kLongestDelay; not a number is 0). Any thread may post.
    void post(double delaySeconds, std::function<void()> task);

private:
#ifdef __EMSCRIPTEN__
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once the queue is gone
#else
    using Clock = std::chrono::steady_clock;
    using Key = std::pair<Clock::time_point, uint64_t>;  // due time, then posting order

    void run();
    // Waits for the first task to fall due and takes it; an empty task once the thread is stopping.
    std::function<void()> nextDue();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<Key, std::function<void()>> tasks_;
    uint64_t posted_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the members above exist
#endif
};

}  // namespace sdk
