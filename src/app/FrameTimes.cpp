// Frame times written as CSV.
#include "app/FrameTimes.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/runtime/Log.h"

namespace app {

FrameTimes::FrameTimes() {
    const char* file = std::getenv(kVariable);
    if (!file || !*file) return;
    out_.open(file, std::ios::trunc);
    if (out_) {
        out_ << kHeader << '\n';
        return;
    }
    engine::log::warn(std::string("frame times: cannot write \"") + file + "\"; the run goes on without them");
}

void FrameTimes::record(long frame, bool presented) {
    if (!out_.is_open()) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    out_ << frame << ',' << std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() << ',' << (presented ? 1 : 0) << '\n';
    out_.flush();  // the run may end with _Exit, and a line a frame is cheap
}

}  // namespace app
