// The timed queue of the stand-ins' thread.
#include "sdk/CallbackThread.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdk {
namespace {
double clampedDelay(double seconds) { return std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, CallbackThread::kLongestDelay); }

// A handler that throws must not take the game down. The engine's log is main-thread only, so this thread
// writes to standard error itself.
void runGuarded(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "warning: an SDK stand-in event handler threw (%s); it was ignored\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "warning: an SDK stand-in event handler threw; it was ignored\n");
    }
}
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
// A task waiting for its time in the browser's event loop, and whether its queue still exists.
struct Pending {
    std::shared_ptr<bool> alive;
    std::function<void()> task;
};

void runPending(void* arg) {
    const std::unique_ptr<Pending> pending(static_cast<Pending*>(arg));
    if (*pending->alive) runGuarded(pending->task);
}
}  // namespace

CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() { *alive_ = false; }

void CallbackThread::post(double delaySeconds, std::function<void()> task) {
    emscripten_async_call(runPending, new Pending{alive_, std::move(task)}, static_cast<int>(clampedDelay(delaySeconds) * 1000));
}
#else
CallbackThread::CallbackThread() : thread_([this] { run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CallbackThread::post(double delaySeconds, std::function<void()> task) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(clampedDelay(delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(Key{due, posted_++}, std::move(task));
    }
    changed_.notify_all();
}

std::function<void()> CallbackThread::nextDue() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            changed_.wait(lock);
        } else if (const auto first = tasks_.begin(); first->first.first <= Clock::now()) {
            auto task = std::move(first->second);
            tasks_.erase(first);
            return task;
        } else {
            changed_.wait_until(lock, first->first.first);
        }
    }
    return {};
}

void CallbackThread::run() {
    while (auto task = nextDue()) runGuarded(task);
}
#endif

}  // namespace sdk
