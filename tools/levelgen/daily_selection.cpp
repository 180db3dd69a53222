// The daily's and the more files' choice from the pool.
#include "levelgen/daily_selection.h"

#include <algorithm>
#include <tuple>

#include "levelgen/daily_calendar.h"
#include "levelgen/near_copies.h"
#include "levelgen/rng.h"

namespace levelgen {

namespace {

// The pool's boards still free to choose: of kDailyMinMoves or more, and no near-copy of a catalogue level or of a
// board chosen.
class FreeBoards {
public:
    // Finds all near-copy pairs once, so that later choices are plain lookups. Catalogue levels
    // come first in the joined list: with 150 levels, index 152 is pool board 2, so pool indices
    // are shifted back by that count.
    FreeBoards(const std::vector<PoolEntry>& pool, const std::vector<puzzle::Board>& catalogue)
        : free_(pool.size()), neighbours_(pool.size()) {
        for (std::size_t i = 0; i < pool.size(); ++i) {
            free_[i] = pool[i].moves >= kDailyMinMoves;
        }
        std::vector<puzzle::Board> boards = catalogue;
        for (const PoolEntry& e : pool) {
            boards.push_back(e.start);
        }
        const std::size_t levels = catalogue.size();
        puzzle::Searcher searcher;
        for (const NearCopy& pair : nearCopyPairs(boards, searcher)) {
            const bool firstIsLevel = pair.first < levels;
            const bool secondIsLevel = pair.second < levels;
            // With exactly one level in the pair, the pool board is out for good. Two pool boards
            // exclude each other only once one is taken, so their link is stored both ways. A pair
            // of two levels affects no choice.
            if (firstIsLevel != secondIsLevel) {
                free_[(firstIsLevel ? pair.second : pair.first) - levels] = false;
            } else if (!firstIsLevel) {
                neighbours_[pair.first - levels].push_back(pair.second - levels);
                neighbours_[pair.second - levels].push_back(pair.first - levels);
            }
        }
    }

    [[nodiscard]] bool isFree(std::size_t i) const { return free_[i]; }

    // Retires the board and its direct near-copies; near-copies of those stay free unless linked
    // to this board too. No flag is ever set back to true, which chooseDays relies on.
    void take(std::size_t i) {
        free_[i] = false;
        for (std::size_t n : neighbours_[i]) {
            free_[n] = false;
        }
    }

private:
    std::vector<bool> free_;
    std::vector<std::vector<std::size_t>> neighbours_;
};

// The pool's boards of a daily band in an order shuffled from the seed.
std::vector<std::size_t> shuffledBand(const std::vector<PoolEntry>& pool, int band, std::uint64_t seed) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (dailyBandOf(pool[i].difficulty) == band) {
            order.push_back(i);
        }
    }
    // Each band is shuffled from its own seed, so its order does not depend on how many boards
    // another band holds.
    Rng rng{taskSeed(seed, 0, static_cast<std::uint64_t>(band))};
    for (std::size_t k = order.size(); k > 1; --k) {
        std::swap(order[k - 1], order[static_cast<std::size_t>(rng.below(static_cast<int>(k)))]);
    }
    return order;
}

bool chooseDays(const std::vector<PoolEntry>& pool, std::uint64_t seed, FreeBoards& free, std::vector<PoolEntry>& days,
                std::string& error) {
    std::array<std::vector<std::size_t>, kDailyBands> orders;
    std::array<std::size_t, kDailyBands> next{};
    for (int b = 0; b < kDailyBands; ++b) {
        orders[static_cast<std::size_t>(b)] = shuffledBand(pool, b, seed);
    }
    for (Date date = kDailyFirst; date <= kDailyLast; date += std::chrono::days{1}) {
        const auto band = static_cast<std::size_t>(weekdayBand(date));
        const std::vector<std::size_t>& order = orders[band];
        std::size_t& k = next[band];
        // Skips boards taken or ruled out since this band's last turn. k is not advanced after a
        // take, because the taken board is no longer free and is skipped next time. Passed boards
        // stay unfree, so the search need not go back.
        while (k < order.size() && !free.isFree(order[k])) {
            ++k;
        }
        if (k == order.size()) {
            error = std::string("the pool holds too few boards for ") + weekdayName(static_cast<int>(band)) + "s: they run out on " +
                    dateText(date);
            return false;
        }
        free.take(order[k]);
        days.push_back(pool[order[k]]);
    }
    return true;
}

// Every free board strictly inside the tier's band, in rising difficulty (then moves, then pool order).
std::vector<PoolEntry> chooseMore(const std::vector<PoolEntry>& pool, int tier, FreeBoards& free) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (insideBand(tier, pool[i].difficulty)) {
            order.push_back(i);
        }
    }
    // The order decides which near-copy survives: the first one met is taken and rules out the
    // other, so the easier stays. At equal difficulty, 9 moves come before 11.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(pool[a].difficulty, pool[a].moves) < std::tie(pool[b].difficulty, pool[b].moves);
    });
    std::vector<PoolEntry> more;
    for (std::size_t i : order) {
        if (free.isFree(i)) {
            free.take(i);
            more.push_back(pool[i]);
        }
    }
    return more;
}

}  // namespace

bool chooseDaily(const std::vector<PoolEntry>& pool, const std::vector<puzzle::Board>& catalogue, std::uint64_t seed, DailyChoice& out,
                 std::string& error) {
    // Days and tiers share this one object, so a board used for a date, or a near-copy of it,
    // cannot turn up in a more file. The days choose first.
    FreeBoards free(pool, catalogue);
    out = DailyChoice{};
    // On failure out keeps the days chosen so far, and its tiers stay empty.
    if (!chooseDays(pool, seed, free, out.days, error)) {
        return false;
    }
    for (int t = 0; t < kTiers; ++t) {
        out.more[static_cast<std::size_t>(t)] = chooseMore(pool, t, free);
    }
    return true;
}

}  // namespace levelgen
