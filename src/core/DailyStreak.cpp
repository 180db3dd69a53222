// Streak rules of the daily puzzle.
#include "core/DailyStreak.h"

#include <algorithm>

DailyStreak DailyStreak::afterSolving(const dates::Date& day) const {
    DailyStreak next = *this;
    const int since = last ? dates::daysBetween(*last, day) : 2;
    if (since <= 0) return next;  // solved again, or an earlier day
    next.current = since == 1 ? current + 1 : 1;
    next.longest = std::max(longest, next.current);
    next.last = day;
    return next;
}

int DailyStreak::currentOn(const dates::Date& today) const {
    if (!last) return 0;
    const int since = dates::daysBetween(*last, today);
    return since <= 1 ? current : 0;
}
