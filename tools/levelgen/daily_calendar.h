// The daily puzzle's calendar: the dates its file covers, and the band of difficulty each weekday's board comes from,
// Monday's the easiest, Sunday's the hardest.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace levelgen {

using Date = std::chrono::sys_days;

// The dates the daily file covers at least: eleven years, 4018 days, 574 weeks.
inline constexpr Date kDailyFirst = std::chrono::year{2026} / std::chrono::January / 1;
inline constexpr Date kDailyLast = std::chrono::year{2036} / std::chrono::December / 31;

// Band b holds the difficulties from kDailyBandFloor[b] up to, not including, kDailyBandFloor[b + 1]. The floors are
// the sevenths of the pool's boards that were free for the daily when it was first made (moves 3 or more, no
// near-copy of the catalogue), rounded to two decimals; fixed, so that a check knows them without choosing again.
inline constexpr int kDailyBands = 7;
inline constexpr std::array<double, kDailyBands + 1> kDailyBandFloor = {0.0, 2.60, 3.17, 3.75, 4.40, 5.11, 6.03, 1e9};

// Fewest optimal moves of a daily or more board: below that a board is over before it starts.
inline constexpr int kDailyMinMoves = 3;

// The band whose range holds the difficulty.
[[nodiscard]] int dailyBandOf(double difficulty);

// The band of a date's board: Monday's 0 ... Sunday's 6.
[[nodiscard]] int weekdayBand(Date date);

// "Monday" ... "Sunday" for band 0 ... 6.
[[nodiscard]] const char* weekdayName(int band);

// "2026-01-01".
[[nodiscard]] std::string dateText(Date date);

// The date of "YYYY-MM-DD" (exactly so, and a real date); nullopt otherwise.
[[nodiscard]] std::optional<Date> parseDate(std::string_view text);

}  // namespace levelgen
