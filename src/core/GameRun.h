// One run of the game, from launch to exit: the game state, the run-wide manager, the board in play with its
// occupancy grid, the saved progress, and the screen changes. The app's session owns it; a test makes a fresh one. The game's static
// accessors (GameData::getInstance, GameManager::getInstance, TavrelData::getInstance) hand out its members.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Dates.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "core/Progress.h"
#include "core/ScreenChanges.h"
#include "core/ShippedBoards.h"
#include "core/TavrelData.h"
#include "puzzle/BoardInPlay.h"
#include "puzzle/solver.h"

// Where the board in play comes from.
enum class BoardKind { Level, Daily, Code, More };

// The board in play: a catalogue level (GameData's difficulty and level), or a board from elsewhere with what is
// known of it.
struct PlayedBoard {
    BoardKind kind = BoardKind::Level;
    puzzle::Board board;              // the board, for every kind but Level (whose record the catalogue holds)
    std::string code;                 // the board's code (a Level's once its board is built)
    int par = 0;                      // its optimal moves; 0 when not known
    std::optional<dates::Date> date;  // Daily: the date whose board it is
    int tier = 0, index = 0;          // More: the difficulty and the board's place in its list

    // "level", "daily", "code" or "more", as the dump names the kind.
    static const char* nameOf(BoardKind kind);
};

class GameRun {
public:
    // A fresh run over the player's save; it is the current run until it goes.
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The run in progress. Nobody owning one (a tool, a benchmark) begins one on first use that lasts to the end.
    static GameRun& current();

    Progress progress;
    PlayerSettings settings{progress};
    GameData data;
    GameManager manager;
    puzzle::BoardInPlay board;
    TavrelData tavrelData;
    ScreenChanges changes;
    ShippedBoards shipped;
    dates::Date today = dates::localToday();  // the date the run takes as today (the command line may set it)

    // The board in play, or the one to be built next.
    const PlayedBoard& played() const { return played_; }
    // The next board built is the current catalogue level.
    void playLevel();
    // The next board built is today's daily board, further board i of difficulty d, or the board of a code typed or
    // given on the command line. Each answers why not (and changes nothing) when there is no such board to play.
    std::string playDaily();
    std::string playMore(int d);
    std::string playCode(std::string_view code);
    // The same with the solver's answer for the code's board already known (solved on the solver thread).
    std::string playCode(std::string_view code, const puzzle::Solution& solved);
    // The record to build for a board that is no catalogue level; nothing for a Level.
    std::optional<nlohmann::json> otherRecord() const;
    // A board the command line asked to open at start: taken once, by the main menu.
    bool takeOpenAtStart();
    void openAtStart() { openAtStart_ = true; }
    // Why a code given on the command line opens nothing, for the main menu to show; taken once.
    std::string takeNotice();
    void notice(std::string text) { notice_ = std::move(text); }

    // A new board in play of the current level's record with its par and exit. Unless keep is false (a record under
    // test in the editor), the board kept for resuming that level goes on when it fits the record; one that does not
    // is dropped with a log line. True when a kept board goes on.
    bool startBoard(const puzzle::Board& record, int par, float exitX, float exitY, bool keep);
    // What the win of the board in play kept.
    struct KeptWin {
        bool newBest = false;  // its moves are the level's new best
        bool hinted = false;   // a hint took a block off the board: the level is passed, but the moves are no best
        int streak = 0;        // a daily board: the streak of days after it
    };

    // The held block let go at a cell; a move is kept for resuming. A catalogue level's win is kept at once, before
    // the start block slides out: the best (unless a hint helped), the level passed and won, the kept board dropped.
    puzzle::Release releaseBlock(int block, int x, int y);
    // What the last win kept.
    const KeptWin& lastWin() const { return lastWin_; }
    // Takes the last move back (kept for resuming); nothing when none can be.
    std::optional<puzzle::BlockStep> takeBack();
    // Pays a hint and takes its block off the board, both kept in one save (a kill keeps both or neither); the
    // block's index, or -1 when no hint is left or no block can be taken, and nothing is paid.
    int takeHint();
    // Forgets the kept board of the current level: a retry or a win starts it afresh.
    void dropKeptBoard();

    // The par of each level of difficulty d ("s"."moves" of its record; 0 when it gives none), read once per run.
    const std::vector<int>& parsOf(int d);

    // Pays a hint that shows the next move: the board does not change, so the budget is the one thing saved. False
    // when no hint is left, and nothing is paid.
    bool takeMoveHint();

private:
    void keepBoard();
    KeptWin keepWin();
    KeptWin keepOtherWin();
    PlayedBoard played_;
    bool openAtStart_ = false;
    std::string notice_;
    KeptWin lastWin_;
    bool keepsBoard_ = false;  // the board in play is a catalogue level's, kept after every change
    std::map<int, std::vector<int>> pars_;
    GameRun* previous_ = nullptr;
};
