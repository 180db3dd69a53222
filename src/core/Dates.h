// Calendar dates as the daily puzzle counts them: the player's local date, days between dates, weekdays, and the
// "YYYY-MM-DD" text of the save and the command line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dates {

using Date = std::chrono::year_month_day;

// A "YYYY-MM-DD" date of the calendar (years 2000 to 2999); nothing for any other text or an impossible day.
[[nodiscard]] std::optional<Date> parse(std::string_view text);
// "YYYY-MM-DD".
[[nodiscard]] std::string text(const Date& date);
// The date on the player's clock, in the player's time zone.
[[nodiscard]] Date localToday();
// to - from in days (negative when to is earlier).
[[nodiscard]] int daysBetween(const Date& from, const Date& to);
[[nodiscard]] Date plusDays(const Date& date, int days);
// 0 for a Monday .. 6 for a Sunday.
[[nodiscard]] int weekdayIndex(const Date& date);

}  // namespace dates
