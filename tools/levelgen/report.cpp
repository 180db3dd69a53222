// Printed figures of a catalogue.
#include "levelgen/report.h"

#include <algorithm>

#include "levelgen/statistics.h"
#include "levelgen/tiers.h"

namespace levelgen {

namespace {

// Turns the facts of a catalogue into printed figures. Levels are passed around as pointers into
// the caller's list, which must stay unchanged while a report is printed; this helper pulls one
// number out of each, in list order, for the statistics functions. The ranking prints its level
// table first, then the summary, then the figures that compare the measure with tiers, moves and
// level order.
template <class Key>
std::vector<double> values(const std::vector<const LevelFacts*>& levels, Key key) {
    std::vector<double> v;
    for (const LevelFacts* f : levels) {
        v.push_back(key(*f));
    }
    return v;
}

// Takes the list by value, since it sorts and cuts it.
void printTop(const char* what, std::vector<const LevelFacts*> levels, bool byMoves, std::FILE* out) {
    std::sort(levels.begin(), levels.end(), [byMoves](const LevelFacts* a, const LevelFacts* b) {
        return byMoves ? a->moves > b->moves : a->difficulty > b->difficulty;
    });
    // min keeps a shorter list as it is; a plain resize would pad it with null pointers, which the
    // loop below would dereference.
    levels.resize(std::min<std::size_t>(levels.size(), kLongestCount));
    double sum = 0;
    std::fprintf(out, "  expert's ten %s:", what);
    for (const LevelFacts* f : levels) {
        std::fprintf(out, " %d (%d, %.2f)", f->number, f->moves, f->difficulty);
        sum += f->moves;
    }
    std::fprintf(out, "; average %.1f moves\n", levels.empty() ? 0.0 : sum / static_cast<double>(levels.size()));
}

}  // namespace

void printSummary(const std::vector<LevelFacts>& facts, std::FILE* out) {
    for (int t = 0; t < kTiers; ++t) {
        const auto levels = levelsOfTier(facts, t);
        // The minimum and maximum below are dereferenced, so a tier without levels must not get
        // that far.
        if (levels.empty()) {
            continue;
        }
        const auto d = values(levels, [](const LevelFacts& f) { return f.difficulty; });
        const auto m = values(levels, [](const LevelFacts& f) { return static_cast<double>(f.moves); });
        std::fprintf(out, "  %d %-8s difficulty %.2f / %.2f / %.2f   moves %2.0f / %4.1f / %2.0f   (min / median / max)\n", t,
                     kTierNames[static_cast<std::size_t>(t)], *std::min_element(d.begin(), d.end()), median(d),
                     *std::max_element(d.begin(), d.end()), *std::min_element(m.begin(), m.end()), median(m),
                     *std::max_element(m.begin(), m.end()));
    }
    printTop("longest", levelsOfTier(facts, kTiers - 1), true, out);
    printTop("hardest", levelsOfTier(facts, kTiers - 1), false, out);
}

// Two tiers matter for each level: `f.tier`, where the catalogue puts it, and tierOf(), where its
// difficulty falls. The table shows the second, and the list at the end names the levels where
// they disagree.
void printRanking(const std::vector<LevelFacts>& facts, std::FILE* out) {
    std::fprintf(out, "level        moves  difficulty  band\n");
    for (const LevelFacts& f : facts) {
        // The text built for a fault is a temporary that lives until the end of this statement,
        // long enough for fprintf; a pointer to it kept for later would dangle.
        std::fprintf(out, "%-12s %5d  %10.4f  %s%s\n", levelName(f).c_str(), f.moves, f.difficulty,
                     kTierNames[static_cast<std::size_t>(tierOf(f.difficulty))], f.fault.empty() ? "" : ("  (" + f.fault + ")").c_str());
    }
    printSummary(facts, out);
    std::fprintf(out, "separation of neighbouring tiers (area under the curve):");
    // Tier t is compared with t + 1, so there is one figure fewer than there are tiers.
    for (int t = 0; t + 1 < kTiers; ++t) {
        const auto lower = values(levelsOfTier(facts, t), [](const LevelFacts& f) { return f.difficulty; });
        const auto higher = values(levelsOfTier(facts, t + 1), [](const LevelFacts& f) { return f.difficulty; });
        std::fprintf(out, " %s %.3f", t == 0 ? "" : "/", areaUnderCurve(lower, higher));
    }
    // values() wants pointers, so the whole catalogue is listed in the form levelsOfTier() gives
    // for one tier.
    std::vector<const LevelFacts*> all;
    for (const LevelFacts& f : facts) {
        all.push_back(&f);
    }
    std::fprintf(out, "\nrank correlation with optimal moves: %.3f\n",
                 rankCorrelation(values(all, [](const LevelFacts& f) { return f.difficulty; }),
                                 values(all, [](const LevelFacts& f) { return static_cast<double>(f.moves); })));
    std::fprintf(out, "rank correlation with the level order, per tier:");
    for (int t = 0; t < kTiers; ++t) {
        // Level numbers stand for the intended order: the figure is high where difficulty rises
        // along with them.
        const auto levels = levelsOfTier(facts, t);
        std::fprintf(out, " %s %.2f", kTierNames[static_cast<std::size_t>(t)],
                     rankCorrelation(values(levels, [](const LevelFacts& f) { return static_cast<double>(f.number); }),
                                     values(levels, [](const LevelFacts& f) { return f.difficulty; })));
    }
    int moved = 0;
    std::fprintf(out, "\nlevels in another tier's band:");
    for (const LevelFacts& f : facts) {
        if (tierOf(f.difficulty) != f.tier) {
            ++moved;
            std::fprintf(out, " %s->%s", levelName(f).c_str(), kTierNames[static_cast<std::size_t>(tierOf(f.difficulty))]);
        }
    }
    std::fprintf(out, "\n%d levels in another tier's band\n", moved);
}

}  // namespace levelgen
