// Programmer errors: a check that stays in every build and stops with the file and line of the broken rule.
#pragma once

namespace engine::detail {
// Prints "file:line: what" to standard error and aborts.
[[noreturn]] void checkFailed(const char* file, int line, const char* what);
}  // namespace engine::detail

// Stops the program with a message naming this file and line when cond is false. For programmer mistakes
// only; bad data and failing platform calls log a line and fall back instead.
#define TAVREL_CHECK(cond, what) ((cond) ? static_cast<void>(0) : ::engine::detail::checkFailed(__FILE__, __LINE__, what))
