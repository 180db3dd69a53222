// Fuzz target of the replay reader: the line parser on every line, and the whole text as a replay file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Replay.h"
#include "engine/runtime/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setQuiet(true);  // every bad line logs a line
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t lf = std::min(text.find('\n', from), text.size());
        (void)app::Replay::parseLine(std::string(text.substr(from, lf - from)));
        from = lf + 1;
    }
    const app::Replay replay = app::Replay::read(text, "fuzz.replay");
    // The events are in time order, and every screenshot is a PNG file.
    const auto& events = replay.events();
    if (!std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; })) std::abort();
    for (const auto& e : events)
        if (e.kind == app::ReplayEvent::Shot && !e.text.ends_with(".png")) std::abort();
    return 0;
}
