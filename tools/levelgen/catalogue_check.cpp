// The catalogue's rules, checked over the facts of its levels.
#include "levelgen/catalogue_check.h"

#include <algorithm>

#include "levelgen/grading.h"
#include "levelgen/near_copies.h"
#include "levelgen/number_text.h"
#include "levelgen/statistics.h"
#include "levelgen/teaching.h"
#include "levelgen/tiers.h"

namespace levelgen {

namespace {

double medianMoves(const std::vector<const LevelFacts*>& levels) {
    std::vector<double> m;
    for (const LevelFacts* f : levels) {
        m.push_back(f->moves);
    }
    return median(m);
}

}  // namespace

// Reports wrong tier sizes first, then the fault already stored in a level's facts. The other
// rules can therefore pass over a level with a stored fault without losing it from the full list.
std::vector<std::string> recordFaults(const std::vector<LevelFacts>& facts) {
    std::vector<std::string> faults;
    for (int t = 0; t < kTiers; ++t) {
        const std::size_t n = levelsOfTier(facts, t).size();
        if (n != static_cast<std::size_t>(kLevels)) {
            faults.push_back(std::string(kTierNames[static_cast<std::size_t>(t)]) + " has " + std::to_string(n) + " levels, not " +
                             std::to_string(kLevels));
        }
    }
    for (const LevelFacts& f : facts) {
        if (!f.fault.empty()) {
            faults.push_back(levelName(f) + ": " + f.fault);
        }
    }
    return faults;
}

// A level with a stored fault is skipped, as recordFaults has named it and its difficulty may mean
// nothing. The upper end of tier t's band is kBandFloor[t + 1], so that table needs one entry more
// than there are tiers.
std::vector<std::string> bandFaults(const std::vector<LevelFacts>& facts) {
    std::vector<std::string> faults;
    for (const LevelFacts& f : facts) {
        if (f.fault.empty() && !insideBand(f.tier, f.difficulty)) {
            faults.push_back(levelName(f) + ": difficulty " + fixed(f.difficulty, 4) + " lies outside the band of " +
                             kTierNames[static_cast<std::size_t>(f.tier)] + " (" + fixed(kBandFloor[static_cast<std::size_t>(f.tier)], 1) +
                             " to " + fixed(kBandFloor[static_cast<std::size_t>(f.tier) + 1], 1) + ")");
        }
    }
    return faults;
}

// Runs three checks in turn: difficulty inside a tier, medians between tiers, then the longest
// levels against the last tier. The last part sorts its own list of pointers, so the order of
// facts stays as it was.
std::vector<std::string> orderFaults(const std::vector<LevelFacts>& facts) {
    std::vector<std::string> faults;
    double lastMedian = -1;
    for (int t = 0; t < kTiers; ++t) {
        const std::vector<const LevelFacts*> levels = levelsOfTier(facts, t);
        // i is compared with i - 1, so the easy tier starts one past its first level after the
        // teaching ones; that level has no predecessor to be held against. Other tiers start at
        // their second level.
        for (std::size_t i = t == 0 ? kTeachingLevels + 1 : 1; i < levels.size(); ++i) {
            // A drop of 0.00005 passes as rounding, one of 0.0002 is reported.
            if (levels[i]->difficulty < levels[i - 1]->difficulty - kDifficultyTolerance) {
                faults.push_back(levelName(*levels[i]) + ": difficulty " + fixed(levels[i]->difficulty, 4) + " is below that of " +
                                 levelName(*levels[i - 1]) + " (" + fixed(levels[i - 1]->difficulty, 4) + ")");
            }
        }
        const double median = medianMoves(levels);
        // Equal medians are a fault too. The start value -1 lies below any real move count, so the
        // first tier passes.
        if (median <= lastMedian) {
            faults.push_back(std::string(kTierNames[static_cast<std::size_t>(t)]) + ": median optimal moves " + fixed(median, 1) +
                             " do not rise above the tier below (" + fixed(lastMedian, 1) + ")");
        }
        lastMedian = median;
    }
    std::vector<const LevelFacts*> expert = levelsOfTier(facts, kTiers - 1);
    // With too few levels the fixed-length loops below would run past the end of the list. The
    // short tier is already a fault in recordFaults.
    if (expert.size() < static_cast<std::size_t>(kLongestCount)) {
        return faults;
    }
    std::sort(expert.begin(), expert.end(), [](const LevelFacts* a, const LevelFacts* b) { return a->moves > b->moves; });
    double sum = 0;
    for (int i = 0; i < kLongestCount; ++i) {
        sum += expert[static_cast<std::size_t>(i)]->moves;
    }
    if (sum / kLongestCount < kLongestAverage) {
        faults.push_back("expert: its ten longest levels average " + fixed(sum / kLongestCount, 1) + " optimal moves, fewer than " +
                         fixed(kLongestAverage, 0));
    }
    // max_element returns the first of equal maxima, so when several levels share the greatest
    // move count, the earliest in facts is the one looked for.
    const auto longest =
        std::max_element(facts.begin(), facts.end(), [](const LevelFacts& a, const LevelFacts& b) { return a.moves < b.moves; });
    std::sort(expert.begin(), expert.end(), [](const LevelFacts* a, const LevelFacts* b) { return a->difficulty > b->difficulty; });
    // Levels are compared by address, not by content, which works because levelsOfTier hands out
    // pointers to the elements of facts. The list was sorted again by difficulty just above, so
    // its first kLongestCount entries are now the hardest.
    if (longest != facts.end() &&
        std::none_of(expert.begin(), expert.begin() + kLongestCount, [&](const LevelFacts* f) { return f == &*longest; })) {
        faults.push_back(levelName(*longest) + ", the longest level (" + std::to_string(longest->moves) +
                         " moves), is not among expert's ten hardest");
    }
    return faults;
}

// Position k in the easy tier selects both the level and the idea it has to teach, so inserting or
// moving a level shifts the ideas of those after it. An equal par passes; a lower one is a fault.
std::vector<std::string> teachingFaults(const std::vector<LevelFacts>& facts, puzzle::Searcher& searcher) {
    std::vector<std::string> faults;
    const std::vector<const LevelFacts*> easy = levelsOfTier(facts, 0);
    for (std::size_t k = 0; k < kTeachingLevels && k < easy.size(); ++k) {
        const LevelFacts& f = *easy[k];
        if (!f.fault.empty()) {
            continue;
        }
        if (k > 0 && f.moves < easy[k - 1]->moves) {
            faults.push_back(levelName(f) + ": par " + std::to_string(f.moves) + " falls below the level before (" +
                             std::to_string(easy[k - 1]->moves) + ")");
        }
        const std::optional<Lesson> lesson = lessonOf(searcher, f.board);
        // An empty lesson becomes a fault text of its own here, so teachingFault receives only
        // real lessons.
        const std::string why = lesson ? teachingFault(*lesson, k) : "has too many optimal solutions to teach";
        if (!why.empty()) {
            faults.push_back(levelName(f) + " (teaching \"" + teachingIdeas()[k].name + "\"): " + why);
        }
    }
    return faults;
}

// boards and names are filled in step, because a pair holds indices into boards and describe looks
// the names up with the same indices.
std::vector<std::string> nearCopyFaults(const std::vector<LevelFacts>& facts, puzzle::Searcher& searcher) {
    std::vector<puzzle::Board> boards;
    std::vector<std::string> names;
    for (const LevelFacts& f : facts) {
        boards.push_back(f.board);
        names.push_back(levelName(f));
    }
    std::vector<std::string> faults;
    for (const NearCopy& pair : nearCopyPairs(boards, searcher)) {
        faults.push_back(describe(pair, names));
    }
    return faults;
}

std::vector<std::string> catalogueFaults(const std::vector<LevelFacts>& facts) {
    puzzle::Searcher searcher;
    std::vector<std::string> faults = recordFaults(facts);
    // The elements of a braced list are evaluated from left to right, so the two rules that share
    // the searcher use it one after the other. A fault in one rule does not stop the rest.
    for (auto&& more : {bandFaults(facts), orderFaults(facts), teachingFaults(facts, searcher), nearCopyFaults(facts, searcher)}) {
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

}  // namespace levelgen
