// Debug log lines: written to standard error and kept in a buffer that tests can read. Safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Writes one debug line.
void info(std::string_view line);
// Writes one warning line (prefixed "warning: " on standard error only).
void warn(std::string_view line);
// A copy of every line written since the last clear, oldest first.
std::vector<std::string> lines();
// True when some line written since the last clear contains the text.
bool contains(std::string_view text);
void clear();
// Silences standard error (the buffer still fills); tests use it to keep their output short.
void setQuiet(bool quiet);

}  // namespace engine::log
