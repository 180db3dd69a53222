// The streak of daily puzzles: days in a row whose board was solved on its day, and the longest such run.
#pragma once

#include <optional>

#include "core/Dates.h"

struct DailyStreak {
    int current = 0;                  // days in a row up to last
    int longest = 0;                  // the longest run ever
    std::optional<dates::Date> last;  // the latest day solved

    // After solving the board of `day`: the day after the last one adds to the run, a day solved before does not
    // count twice, a later day after a gap starts a new run, and an earlier day (the clock was moved back) leaves the
    // run as it is.
    [[nodiscard]] DailyStreak afterSolving(const dates::Date& day) const;
    // The run as it stands on `today`: a run whose last day is before yesterday is broken (0).
    [[nodiscard]] int currentOn(const dates::Date& today) const;
};
