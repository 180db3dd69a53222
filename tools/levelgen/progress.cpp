// Progress bar of the generator's long phases.
#include "levelgen/progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace levelgen {

// A background thread polls the shared counter of finished tasks every 250 ms and draws what it
// finds, so workers only increment the counter. It is held by reference and must outlive this
// object. When not enabled, no thread starts and nothing is drawn.
Progress::Progress(const std::atomic<int>& done, int total, bool enabled)
    : done_(done), total_(total), tty_(isatty(2) != 0), start_(std::chrono::steady_clock::now()) {
    if (enabled) {
        thread_ = std::thread([this] { run(); });
    }
}

Progress::~Progress() {
    // The flag must be set before the join, or run() would not end; drawing after it keeps two
    // threads from writing at once and shows the final count.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
        draw(done_.load());
        if (tty_) {
            std::fputc('\n', stderr);
        }
    }
}

double Progress::seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

void Progress::run() {
    // No tenth equals -1, so the first pass writes a line even at 0 tasks.
    int shownTenth = -1;
    while (!stop_) {
        const int d = done_.load();
        const int tenth = total_ > 0 ? d * 10 / total_ : 10;
        if (tty_ || tenth != shownTenth) {
            draw(d);
            shownTenth = tenth;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

void Progress::draw(int d) const {
    constexpr int width = 40;
    const int filled = total_ > 0 ? d * width / total_ : width;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(width, '.');
    std::fprintf(stderr, "%s[%s] %3d%%  %d/%d tasks  %6.1f s%s", tty_ ? "\r" : "", bar.c_str(), total_ > 0 ? d * 100 / total_ : 100, d,
                 total_, seconds(), tty_ ? "" : "\n");
    std::fflush(stderr);
}

}  // namespace levelgen
