// Debug log lines to standard error (on Android the system log, which keeps them) and to an in-memory buffer, from
// any thread.
#include "engine/runtime/Log.h"

#include <cstdio>
#include <mutex>

#ifdef __ANDROID__
#include <SDL_log.h>
#endif

namespace engine::log {
namespace {
// Keeps recent lines in memory and echoes them to the platform's output. Both severities go
// through write(), which stores the bare line and adds the prefix only to the echo. One mutex
// guards the buffer and the quiet flag, so each function takes it before touching either.
std::mutex mutex;
std::vector<std::string> buffer;
bool quietMode = false;
constexpr size_t kMaxLines = 10000;

void write(std::string_view prefix, std::string_view line) {
    std::lock_guard lock(mutex);
    // At 10000 lines the oldest 5000 go at once, leaving 5001 after the append, so the costly
    // shift of the vector is rare.
    if (buffer.size() >= kMaxLines) buffer.erase(buffer.begin(), buffer.begin() + kMaxLines / 2);
    buffer.emplace_back(line);
    if (quietMode) return;
#ifdef __ANDROID__
    // The explicit lengths matter because a string_view need not end in a null character.
    SDL_Log("%.*s%.*s", int(prefix.size()), prefix.data(), int(line.size()), line.data());
#else
    std::fprintf(stderr, "%.*s%.*s\n", int(prefix.size()), prefix.data(), int(line.size()), line.data());
#endif
}
}  // namespace

void info(std::string_view line) { write("", line); }
void warn(std::string_view line) { write("warning: ", line); }
std::vector<std::string> lines() {
    std::lock_guard lock(mutex);
    return buffer;
}
bool contains(std::string_view text) {
    std::lock_guard lock(mutex);
    for (const auto& l : buffer)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
void clear() {
    std::lock_guard lock(mutex);
    buffer.clear();
}
void setQuiet(bool quiet) {
    std::lock_guard lock(mutex);
    quietMode = quiet;
}

}  // namespace engine::log
