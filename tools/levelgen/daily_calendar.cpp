// Dates and weekdays of the daily puzzle.
#include "levelgen/daily_calendar.h"

#include <charconv>
#include <cstdio>

namespace levelgen {

namespace {

// The number the text writes in decimal digits alone (no sign); nullopt when it is anything else.
std::optional<unsigned> digits(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts neither a sign for an unsigned value nor leading blanks, and fails on
    // empty text. Comparing end rejects trailing characters such as those in "1a".
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Climbs while the next floor is reached, so a difficulty equal to a floor belongs to the band
// above it: 2.60 gives band 1. Values below the first floor give 0, and the bound on b keeps huge
// ones in band 6.
int dailyBandOf(double difficulty) {
    int b = 0;
    while (b + 1 < kDailyBands && difficulty >= kDailyBandFloor[static_cast<std::size_t>(b) + 1]) {
        ++b;
    }
    return b;
}

// The ISO number runs from Monday's 1 to Sunday's 7. 2026-01-01 is a Thursday, so 4 - 1 gives band
// 3.
int weekdayBand(Date date) { return static_cast<int>(std::chrono::weekday{date}.iso_encoding()) - 1; }

const char* weekdayName(int band) {
    static constexpr std::array<const char*, kDailyBands> names = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                                   "Friday", "Saturday", "Sunday"};
    return names[static_cast<std::size_t>(band)];
}

std::string dateText(Date date) {
    const std::chrono::year_month_day ymd{date};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

std::optional<Date> parseDate(std::string_view text) {
    // The length is tested first, which makes the fixed indices valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const std::optional<unsigned> year = digits(text.substr(0, 4));
    const std::optional<unsigned> month = digits(text.substr(5, 2));
    const std::optional<unsigned> day = digits(text.substr(8, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{static_cast<int>(*year)}, std::chrono::month{*month}, std::chrono::day{*day}};
    // Without this test 2026-02-30 would convert to 2026-03-02 instead of being refused.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    return Date{ymd};
}

}  // namespace levelgen
