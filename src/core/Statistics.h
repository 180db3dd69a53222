// What the statistics view shows, gathered from the saved progress: levels solved and stars per difficulty, daily
// puzzles solved, the streak, the moves of every won board, and the hardest level solved.
#pragma once

#include <optional>
#include <vector>

class GameRun;

struct Statistics {
    struct Pack {
        int solved = 0, levels = 0;  // levels won of the difficulty's levels
        int stars = 0;               // stars of the best results (three a level at most)
    };
    std::vector<Pack> packs;  // by difficulty, easy first
    int dailySolved = 0;
    int streak = 0, longestStreak = 0;  // the streak as it stands today
    int wonMoves = 0;
    // The hardest level solved: the last won level of the hardest difficulty with one (levels grow harder within a
    // difficulty from its eleventh on); nothing before the first win.
    struct Level {
        int d = 0, l = 0;
    };
    std::optional<Level> hardest;

    static Statistics of(GameRun& run);
};
