// Calendar dates over the standard library's calendar types.
#include "core/Dates.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace dates {
namespace {

// Converts between text, clock time and calendar dates, and does day arithmetic on day counts.
// This helper serves parse: it gives nothing when a character is left over, so "1x" fails instead
// of yielding 1.
std::optional<int> number(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

std::optional<Date> parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = number(text.substr(0, 4)), m = number(text.substr(5, 2)), d = number(text.substr(8, 2));
    if (!y || !m || !d || *y < 2000 || *y > 2999) return std::nullopt;
    const Date date{std::chrono::year(*y), std::chrono::month(unsigned(*m)), std::chrono::day(unsigned(*d))};
    // Refuses days the month lacks: 2023-02-29 fails here, while 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string text(const Date& date) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    return out;
}

Date localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return Date{std::chrono::year(local.tm_year + 1900), std::chrono::month(unsigned(local.tm_mon + 1)),
                std::chrono::day(unsigned(local.tm_mday))};
}

// sys_days counts real days across month ends, so 2024-02-28 to 2024-03-01 gives 2.
int daysBetween(const Date& from, const Date& to) { return int((std::chrono::sys_days(to) - std::chrono::sys_days(from)).count()); }

Date plusDays(const Date& date, int days) { return Date(std::chrono::sys_days(date) + std::chrono::days(days)); }

// c_encoding is 0 for Sunday; adding 6 modulo 7 turns that into 6 and Monday's 1 into 0.
int weekdayIndex(const Date& date) { return int((std::chrono::weekday(std::chrono::sys_days(date)).c_encoding() + 6) % 7); }

}  // namespace dates
