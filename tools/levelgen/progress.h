// A progress bar of finished tasks on standard error.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace levelgen {

// Shows done/total on standard error while it lives. On a terminal the bar is redrawn in place; otherwise (a log
// file) one line is written per tenth of the work.
class Progress {
public:
    Progress(const std::atomic<int>& done, int total, bool enabled);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    [[nodiscard]] double seconds() const;
    void run();
    void draw(int d) const;

    const std::atomic<int>& done_;
    int total_;
    bool tty_;
    std::chrono::steady_clock::time_point start_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace levelgen
