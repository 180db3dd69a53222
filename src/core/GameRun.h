// One run of the game, from launch to exit: the game state, the run-wide manager, the board in play with its
// occupancy grid, the saved progress, and the screen changes. The app's session owns it; a test makes a fresh one. The game's static
// accessors (GameData::getInstance, GameManager::getInstance, TavrelData::getInstance) hand out its members.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/Progress.h"
#include "core/ScreenChanges.h"
#include "core/TavrelData.h"
#include "puzzle/BoardInPlay.h"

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
    GameData data;
    GameManager manager;
    puzzle::BoardInPlay board;
    TavrelData tavrelData;
    ScreenChanges changes;

    // A new board in play of the current level's record with its par and exit. Unless keep is false (a record under
    // test in the editor), the board kept for resuming that level goes on when it fits the record; one that does not
    // is dropped with a log line. True when a kept board goes on.
    bool startBoard(const puzzle::Board& record, int par, float exitX, float exitY, bool keep);
    // What the win of the board in play kept.
    struct KeptWin {
        bool newBest = false;  // its moves are the level's new best
        bool hinted = false;   // a hint took a block off the board: the level is passed, but the moves are no best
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
    KeptWin lastWin_;
    bool keepsBoard_ = false;  // the board in play is a catalogue level's, kept after every change
    std::map<int, std::vector<int>> pars_;
    GameRun* previous_ = nullptr;
};
