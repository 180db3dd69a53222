// Choosing the daily puzzle's boards and the more boards after each pack from the pool: boards of 3 moves or more
// that are neither catalogue levels nor near-copies of one, and no near-copies of each other.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "levelgen/pool.h"
#include "levelgen/tiers.h"
#include "puzzle/board.h"

namespace levelgen {

inline constexpr std::uint64_t kDailySeed = 20260101;

struct DailyChoice {
    std::vector<PoolEntry> days;                      // the board of each date, kDailyFirst .. kDailyLast
    std::array<std::vector<PoolEntry>, kTiers> more;  // each tier's boards in rising difficulty
};

// Chooses, date by date, each date's board from its weekday's band (daily_calendar.h): the next free board of the
// band in an order shuffled from `seed`, so that neighbouring weeks differ. Then, tier by tier from easy, every
// free board strictly inside the tier's band in rising difficulty. A board is free while it is no near-copy of a
// catalogue level or of a board already chosen. False with `error` when a band runs out of boards before the last
// date.
bool chooseDaily(const std::vector<PoolEntry>& pool, const std::vector<puzzle::Board>& catalogue, std::uint64_t seed, DailyChoice& out,
                 std::string& error);

}  // namespace levelgen
