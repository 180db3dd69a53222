// Gathering the statistics from the run's progress.
#include "core/Statistics.h"

#include "core/GameRun.h"

// Walks the difficulties and their levels in ascending order, counting wins and stars into one
// Pack per difficulty, then adds the daily and move figures from run.progress.
Statistics Statistics::of(GameRun& run) {
    Statistics s;
    const GameData& g = run.data;
    for (size_t d = 0; d < g.totalLevel.size() && d < g.levelStates.size(); ++d) {
        Pack pack;
        pack.levels = g.totalLevel[d];
        const std::vector<int>& pars = run.parsOf(int(d));
        for (int l = 0; l < pack.levels && size_t(l) < g.levelStates[d].size(); ++l) {
            if (g.levelStates[d][size_t(l)] != 1) continue;
            ++pack.solved;
            // A level without a par counts as solved but adds no stars.
            if (size_t(l) < pars.size()) pack.stars += puzzle::starsForMoves(run.progress.bestMoves(int(d), l), pars[size_t(l)]);
            // Each win overwrites the one before: wins at (0, 7) and (2, 3) leave (2, 3).
            s.hardest = Level{int(d), l};
        }
        s.packs.push_back(pack);
    }
    const DailyStreak streak = run.progress.dailyStreak();
    s.dailySolved = run.progress.dailySolved();
    s.streak = streak.currentOn(run.today);
    s.longestStreak = streak.longest;
    s.wonMoves = run.progress.wonMoves();
    return s;
}
