// The end of every frame played, for the benchmarks of frame pacing and input latency: when the environment variable
// TAVREL_FRAME_TIMES names a file, each frame (not while the app is paused) writes one CSV line: its number, the steady
// clock's time in nanoseconds when the window became up to date (just after the present, or after a frame found nothing
// changed), and whether it presented. Without the variable nothing is written.
#pragma once

#include <fstream>

namespace app {

class FrameTimes {
public:
    static constexpr const char* kVariable = "TAVREL_FRAME_TIMES";
    static constexpr const char* kHeader = "frame,steady_ns,presented";

    // Opens the file the variable names; one that cannot be written gives a log line and the run goes on without it.
    FrameTimes();
    // The frame `frame` has just been presented (or drew nothing).
    void record(long frame, bool presented);

private:
    std::ofstream out_;
};

}  // namespace app
