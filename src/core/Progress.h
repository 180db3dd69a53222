// What the game keeps across launches, and the one place that reads and writes the preference store. Every key:
//
//   key                    type    default  meaning
//   "tavrel_" d "_" l      int     0        1 once level l (0-based) of difficulty d has been won
//   "levelPassed" d        int     0        the highest level number (1-based) of difficulty d won so far
//   "sound"                int     0        1: the music is muted
//   "sfx"                  int     0        1: the sound effects are muted
//   "tipRemain"            int     3        hints the player may still use
//   "tipStart"             string  "0"      copied into GameData::tickStartTime; never written
//   "bestMoves_" d "_" l   int     none     the fewest moves level l of d has been won in (absent: not won so)
//   "resume_" d "_" l      string  none     the board in play of that level, kept to go on after a restart
//   "daily_" date          int     none     the fewest moves the daily board of that date was won in on its day
//   "dailyStars_" date     int     none     the most stars that board was won with
//   "dailySolved"          int     0        the number of dates whose daily board was won
//   "dailyStreak"          int     0        daily boards won on consecutive dates, up to "dailyLast"
//   "dailyLongest"         int     0        the longest such run
//   "dailyLast"            string  none     the latest date whose daily board was won
//   "moreWon" d            int     0        further boards of difficulty d won, past its catalogue (the next one's index)
//   "wonMoves"             int     0        the moves of every won board, added up
//   "language"             string  none     the code of the language the player chose ("fr"); none: the system's
//   "adsConsent"           int     none     1: the player agreed to personalised ads, 0: declined; none: not asked yet
//   "reducedMotion"        int     none     1: short fades in place of slides and shakes, 0: motion; none: the system's
//   "largerText"           int     0        1: the texts are drawn larger
//
// d is 0..4 and l 0..59, written in decimal without leading zeros; a date is written "YYYY-MM-DD". Stored values are used as they are,
// except a best or a kept board that is damaged: it is dropped with a log line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DailyStreak.h"
#include "core/Dates.h"

namespace engine {
class PrefStore;
}

class Progress {
public:
    // Everything read at start, for GameData.
    struct Saved {
        std::vector<std::vector<int>> levelStates;  // [d][l]: "tavrel_" d "_" l
        std::vector<int> levelPass;                 // [d]: "levelPassed" d
        int isSoundOn = 0;
        int isSfxOn = 0;
        int tipRemain = 3;
    };

    // The player's save: the process's preference store, opened by the app before a run begins.
    Progress();

    // Opens the save in a file (created when missing); an empty path is the platform's preference folder. False when
    // another copy of the game plays on that save.
    static bool openSave(const std::filesystem::path& file);
    // The file of the save (empty when none was opened).
    static std::filesystem::path saveFile();
    // Makes sure every change has reached the disk (and the browser's storage): before the app may be ended.
    static void commitSave();
    // In the browser: loads the save's folder from the browser's storage; *loaded turns 1 when done (at once
    // elsewhere). Before openSave.
    static void loadSaveFolder(int* loaded);

    // The saved progress of levelsPerDifficulty[d] levels for each difficulty d, and the settings.
    Saved load(const std::vector<int>& levelsPerDifficulty) const;
    // "tipStart".
    std::string hintStart() const;

    void keepMusicMuted(int muted);
    void keepEffectsMuted(int muted);
    void keepHints(int hintsLeft);

    // A board in play kept as text for resuming level l of d.
    struct KeptBoard {
        int d = 0, l = 0;
        std::string text;
    };
    // A hint paid, with the board it changed when that board is kept: one save, so a kill never keeps the one
    // without the other.
    void keepHintTaken(int hintsLeft, const std::optional<KeptBoard>& board);

    // A won level: level l (0-based) of difficulty d, won in moves.
    struct Win {
        int d = 0, l = 0, moves = 0;
        bool raisesPassed = false;  // the difficulty's progress ("levelPassed" d) becomes l + 1
        bool marksLevel = false;    // the level is marked won ("tavrel_" d "_" l)
    };
    // Keeps a win in one save: its best when it beats the one kept, the board kept for resuming the level dropped,
    // and the progress the win says. True for a new best.
    bool recordWin(const Win& win);
    // The fewest moves level l of d has been won in; 0 when it has not been (a damaged entry is dropped).
    int bestMoves(int d, int l);

    // The board in play of level l of d, kept as text for resuming.
    void keepBoard(int d, int l, const std::string& text);
    // The kept board of level l of d, when there is one.
    std::optional<std::string> keptBoard(int d, int l) const;
    // Drops the kept board of level l of d; with a reason, a log line says it was dropped and why.
    void dropBoard(int d, int l, const std::string& why = "");

    // The daily board of a date won on that date in moves with stars, in one save with the streak and the total of
    // moves; the streak after it.
    DailyStreak recordDailyWin(const dates::Date& date, int moves, int stars);
    // What the save holds of the daily board of a date.
    struct DailyResult {
        bool solved = false;
        int moves = 0, stars = 0;
    };
    DailyResult dailyResult(const dates::Date& date) const;
    DailyStreak dailyStreak() const;
    int dailySolved() const;

    // A further board of difficulty d won (index i of its list) in moves: the next one is offered after it.
    void recordMoreWin(int d, int i, int moves);
    // The index of the next further board of difficulty d.
    int moreWon(int d) const;
    // Any other won board (a board from a code) adds its moves to the total.
    void recordOtherWin(int moves);
    // The moves of every won board, added up.
    int wonMoves() const;

    // The language the player chose, as its code; nothing before a choice.
    std::optional<std::string> language() const;
    void keepLanguage(const std::string& code);

    // The player's answer to personalised ads (true: agreed); nothing before the player answered.
    std::optional<bool> adsConsent() const;
    void keepAdsConsent(bool personalised);
    // The player's choice of reduced motion; nothing before a choice.
    std::optional<bool> reducedMotion() const;
    void keepReducedMotion(bool on);
    bool largerText() const;
    void keepLargerText(bool on);

private:
    void addWonMoves(int moves);
    // A yes-or-no setting: nothing when the save holds none.
    std::optional<bool> flag(const std::string& key) const;
    engine::PrefStore& store_;
};
