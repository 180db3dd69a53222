// Helpers of every stand-in test: a quiet log, and a thread-safe record of events that tests wait on.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Log.h"

namespace kit {

// While it lives, log lines go only to the buffer, which starts empty.
class QuietLog {
public:
    QuietLog() {
        engine::log::setQuiet(true);
        engine::log::clear();
    }
    ~QuietLog() { engine::log::setQuiet(false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Long enough for a loaded, shared machine under a sanitizer; a passing test never waits this long.
constexpr auto kPatience = std::chrono::seconds(30);

// Events in the order they arrived, with the thread each came from. Any thread may add; tests wait on it.
// Declare a log before the stand-in that raises into it, so the stand-in's thread stops first.
class EventLog {
public:
    // Notifies under the lock: a waiter may destroy the log as soon as its wait is over.
    void add(const std::string& event) {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
    }
    // A recorder for an event with no arguments.
    std::function<void()> recorder(const std::string& event) {
        return [this, event] { add(event); };
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // Waits until the event has arrived `times` times in all; false when it did not within kPatience.
    bool waitFor(const std::string& event, long times = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return std::count(events_.begin(), events_.end(), event) >= times; });
    }
    long count(const std::string& event) const {
        std::lock_guard lock(mutex_);
        return std::count(events_.begin(), events_.end(), event);
    }
    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
        threads_.clear();
    }
    // Waits until n events have arrived.
    bool waitForCount(size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return events_.size() >= n; });
    }
    // True when no event came from the given thread.
    bool noneFrom(std::thread::id thread) const {
        std::lock_guard lock(mutex_);
        return std::find(threads_.begin(), threads_.end(), thread) == threads_.end();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

}  // namespace kit
