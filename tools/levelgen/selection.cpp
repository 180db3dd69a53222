// The catalogue's choice from the pool.
#include "levelgen/selection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "levelgen/board_text.h"
#include "levelgen/near_copies.h"
#include "levelgen/teaching.h"

namespace levelgen {

namespace {

// Pool difficulties are rounded; a level keeps this far inside its band so that its exact difficulty does too.
constexpr double kBandMargin = 1e-3;
// Levels one hill climb may give between two calls of nextTier().
constexpr int kPerLineage = 3;

// Keeps track of what has been taken from the pool and decides what may still be. An index means
// the same entry in `pool_`, `used_` and `sets_`. The pool is held by reference, so it must
// outlive the chooser and keep its order.
class Chooser {
public:
    // The block sets are made once here because allowed() compares them again and again.
    explicit Chooser(const std::vector<PoolEntry>& pool) : pool_(pool), used_(pool.size(), false) {
        for (const PoolEntry& e : pool) {
            sets_.push_back(blockSet(e.start));
        }
    }

    // Starts a new tier: the per-climb limit counts per tier.
    void nextTier() { lineageUse_.clear(); }

    // Runs the cheap tests first, then compares the entry with every level chosen so far, in
    // whatever tier. Entries from random sampling (negative lineage) have no per-climb limit.
    [[nodiscard]] bool allowed(std::size_t i) const {
        if (used_[i]) {
            return false;
        }
        const int lineage = pool_[i].lineage;
        if (lineage >= 0) {
            const auto it = lineageUse_.find(lineage);
            if (it != lineageUse_.end() && it->second >= kPerLineage) {
                return false;
            }
        }
        // Inside is asked both ways, as either board may be the smaller one.
        return std::none_of(chosen_.begin(), chosen_.end(), [&](std::size_t j) {
            return liesInside(sets_[i], sets_[j]) || liesInside(sets_[j], sets_[i]) || oneBlockMoved(sets_[i], sets_[j]);
        });
    }

    // Does not check allowed(); callers do so first. Every choice must pass through here, or later
    // ones would miss its near-copies and its climb.
    void take(std::size_t i, std::vector<PoolEntry>& into) {
        used_[i] = true;
        chosen_.push_back(i);
        if (pool_[i].lineage >= 0) {
            ++lineageUse_[pool_[i].lineage];
        }
        into.push_back(pool_[i]);
    }

    // The allowed entry strictly inside (lo, hi) whose difficulty is nearest the target (of two as near, the one
    // above); `byDifficulty` lists the candidates in ascending difficulty.
    [[nodiscard]] std::optional<std::size_t> nearest(const std::vector<std::size_t>& byDifficulty, double target, double lo,
                                                     double hi) const {
        // `up` starts at the first entry not below the target and `down` just after the last one
        // below it, so together they visit each candidate once.
        const auto split = std::lower_bound(byDifficulty.begin(), byDifficulty.end(), target,
                                            [&](std::size_t i, double d) { return pool_[i].difficulty < d; });
        auto up = split;
        auto down = split;
        const auto inside = [&](std::size_t i) { return lo < pool_[i].difficulty && pool_[i].difficulty < hi; };
        while (up != byDifficulty.end() || down != byDifficulty.begin()) {
            // Takes the nearer of the two next entries. For target 2 and difficulties 1.5, 1.75
            // and 2.25 the order is 2.25 (the tie goes up), 1.75, 1.5.
            const bool takeUp = down == byDifficulty.begin() ||
                                (up != byDifficulty.end() && pool_[*up].difficulty - target <= target - pool_[*(down - 1)].difficulty);
            const std::size_t i = takeUp ? *up++ : *--down;
            if (inside(i) && allowed(i)) {
                return i;
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] const PoolEntry& entry(std::size_t i) const { return pool_[i]; }
    [[nodiscard]] std::size_t size() const { return pool_.size(); }

private:
    const std::vector<PoolEntry>& pool_;
    std::vector<bool> used_;
    std::vector<BlockSet> sets_;
    // Never cleared between tiers, unlike `lineageUse_`: the near-copy rule holds across the whole
    // catalogue.
    std::vector<std::size_t> chosen_;
    std::map<int, int> lineageUse_;
};

// Easy 1-10: per idea, the first allowed candidate in (par, blocks, difficulty) order that teaches it.
bool chooseTeaching(Chooser& c, std::vector<PoolEntry>& easy, std::string& error) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const PoolEntry& e = c.entry(i);
        // The last idea's block limit bounds the list for all ideas, so an earlier idea with a
        // higher limit would miss boards.
        if (e.difficulty < kBandFloor[1] - kBandMargin && static_cast<int>(e.start.blocks.size()) <= teachingIdeas().back().maxBlocks) {
            candidates.push_back(i);
        }
    }
    // The index as last key settles full ties, so the order is the same on each run.
    std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
        const PoolEntry& x = c.entry(a);
        const PoolEntry& y = c.entry(b);
        return std::tuple(x.moves, x.start.blocks.size(), x.difficulty, a) < std::tuple(y.moves, y.start.blocks.size(), y.difficulty, b);
    });
    puzzle::Searcher searcher;
    // Lessons already worked out, by pool index, empty results included, so that a board tried for
    // several ideas is analysed once.
    std::map<std::size_t, std::optional<Lesson>> lessons;
    int par = 0;
    for (std::size_t k = 0; k < teachingIdeas().size(); ++k) {
        const Idea& idea = teachingIdeas()[k];
        bool found = false;
        // Each idea searches from the start again: a board passed over for one idea may teach a
        // later one.
        for (std::size_t i : candidates) {
            const PoolEntry& e = c.entry(i);
            if (e.moves < par || static_cast<int>(e.start.blocks.size()) > idea.maxBlocks || !c.allowed(i)) {
                continue;
            }
            auto it = lessons.find(i);
            if (it == lessons.end()) {
                it = lessons.emplace(i, lessonOf(searcher, e.start)).first;
            }
            if (it->second && teachingFault(*it->second, k).empty()) {
                c.take(i, easy);
                par = e.moves;
                found = true;
                break;
            }
        }
        if (!found) {
            error = std::string("no board of the pool teaches \"") + idea.name + "\" with a par of " + std::to_string(par) + " or more";
            return false;
        }
    }
    return true;
}

// Candidates inside (lo, hi) in ascending difficulty.
std::vector<std::size_t> byDifficulty(const Chooser& c, double lo, double hi) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (lo < c.entry(i).difficulty && c.entry(i).difficulty < hi) {
            out.push_back(i);
        }
    }
    std::stable_sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) { return c.entry(a).difficulty < c.entry(b).difficulty; });
    return out;
}

// Adds levels until the tier holds 60, at difficulties spread evenly over (lo, hi).
bool spread(Chooser& c, double lo, double hi, std::vector<PoolEntry>& into, const char* tier, std::string& error) {
    const std::vector<std::size_t> order = byDifficulty(c, lo, hi);
    // Counted before the loop, as `into` grows with each level taken. Expert and easy arrive here
    // partly filled.
    const int count = kLevels - static_cast<int>(into.size());
    for (int k = 0; k < count; ++k) {
        // The middle of the k-th of `count` equal slices: for 1 to 3 and four levels the targets
        // are 1.25, 1.75, 2.25 and 2.75.
        const double target = lo + (k + 0.5) * (hi - lo) / count;
        const std::optional<std::size_t> i = c.nearest(order, target, lo, hi);
        if (!i) {
            error = std::string("the pool holds too few levels for ") + tier;
            return false;
        }
        c.take(*i, into);
    }
    return true;
}

// Expert's ten longest first: the longest allowed clusters of its band.
void chooseLongest(Chooser& c, double lo, std::vector<PoolEntry>& expert) {
    std::vector<std::size_t> order = byDifficulty(c, lo, 1e9);
    // The swapped arguments make the order descending: most moves first, then the harder one.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(c.entry(b).moves, c.entry(b).difficulty) < std::tie(c.entry(a).moves, c.entry(a).difficulty);
    });
    // Finding fewer than kLongestCount is no error here; spread() then fills the larger gap or
    // reports it.
    for (std::size_t i : order) {
        if (static_cast<int>(expert.size()) == kLongestCount) {
            return;
        }
        if (c.allowed(i)) {
            c.take(i, expert);
        }
    }
}

void orderByDifficulty(std::vector<PoolEntry>& levels, std::size_t from) {
    // Rounded difficulties can tie, so moves and then the board's text decide.
    std::sort(levels.begin() + static_cast<std::ptrdiff_t>(from), levels.end(), [](const PoolEntry& a, const PoolEntry& b) {
        return std::tuple(a.difficulty, a.moves, boardText(a.start)) < std::tuple(b.difficulty, b.moves, boardText(b.start));
    });
}

}  // namespace

// The order of the steps matters, since a level taken bars its near-copies from every later step:
// the teaching pack chooses first, then expert, then the tiers downwards, and the rest of easy
// last. On failure `out` keeps what was chosen so far.
bool selectCatalogue(const std::vector<PoolEntry>& pool, Selection& out, std::string& error) {
    Chooser c(pool);
    for (std::vector<PoolEntry>& tier : out) {
        tier.clear();
    }
    if (!chooseTeaching(c, out[0], error)) {
        return false;
    }
    const auto lo = [](int t) { return kBandFloor[static_cast<std::size_t>(t)] + kBandMargin; };
    // Reads the floor of the tier above, so it is not used for expert, whose upper end comes from
    // the pool.
    const auto hi = [](int t) { return kBandFloor[static_cast<std::size_t>(t) + 1] - kBandMargin; };
    c.nextTier();
    chooseLongest(c, lo(4), out[4]);
    double top = lo(4);
    for (std::size_t i = 0; i < c.size(); ++i) {
        top = std::max(top, c.entry(i).difficulty);
    }
    // Bounds are exclusive, so the margin on top lets the hardest entry itself be chosen.
    if (!spread(c, lo(4), top + kBandMargin, out[4], kTierNames[4], error)) {
        return false;
    }
    for (int t = kTiers - 2; t >= 1; --t) {
        c.nextTier();
        if (!spread(c, lo(t), hi(t), out[static_cast<std::size_t>(t)], kTierNames[static_cast<std::size_t>(t)], error)) {
            return false;
        }
    }
    c.nextTier();
    if (!spread(c, kEasyRampFloor, hi(0), out[0], kTierNames[0], error)) {
        return false;
    }
    for (int t = 0; t < kTiers; ++t) {
        // The teaching levels were put into easy first, one per idea; sorting starts behind them
        // to keep their order.
        orderByDifficulty(out[static_cast<std::size_t>(t)], t == 0 ? kTeachingLevels : 0);
    }
    return true;
}

}  // namespace levelgen
