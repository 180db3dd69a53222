// The solver's line beside the editor's record: whether the board as it stands is solvable and in how many moves
// at best, not a valid level (and why), or still being solved.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "puzzle/solver.h"

class SolveWorker;

// On the label "txtSolve". Small boards are solved at once; a board the main thread cannot finish within a
// frame's budget goes to a worker thread, and its answer arrives a frame or more later through the engine's
// main-thread queue. Only the answer for the latest board is shown.
class SolveStatus : public engine::ComponentOf<SolveStatus> {
public:
    static constexpr const char* kTypeName = "SolveStatus";
    // Positions the main thread may store for one board: a few milliseconds of search on a board of 64 cells or
    // fewer; larger boards always go to the worker.
    static constexpr std::size_t kInlinePositions = std::size_t{1} << 14;
    // Memory the worker's search may take for one board; a board whose search needs more shows where it stopped.
    static constexpr std::size_t kWorkerBytes = std::size_t{256} << 20;
    static constexpr engine::Color kProblemColour{1, 0.56f, 0.48f, 1};  // unsolvable, not a level, or refused: coral

    // The options of the worker's search of a board: as many positions as fit kWorkerBytes.
    static puzzle::SearchOptions workerOptions(const puzzle::Board& board);
    // The line of a search's answer: its moves, "unsolvable", or where a search that hit its limit stopped.
    static std::string lineOf(const puzzle::Solution& solution);

    SolveStatus();
    // A copy starts with no board and no worker of its own.
    SolveStatus(const SolveStatus& other);
    ~SolveStatus() override;

    // Finds its label and shows the line of an empty board.
    void onCreated() override;
    // Stops the worker; an answer still on its way is dropped.
    void onDestroyed() override;

    // Shows what the solver says of a record as the editor builds it; hasStartBlock false: the board has no start
    // block (its first 2 x 1 block would otherwise pass for one).
    void show(const nlohmann::ordered_json& record, bool hasStartBlock);
    // A problem with what the player asked for (a field that holds no board to edit), shown until the next board.
    void say(const std::string& problem) { setLine(problem, kProblemColour); }
    // The line shown now.
    const std::string& line() const { return line_; }
    // The optimal number of moves of the latest board; -1 while it is unsolvable, not a level or being solved.
    int moves() const { return moves_; }

private:
    void showSolution(const puzzle::Solution& solution);
    void setLine(const std::string& text, engine::Color colour);

    engine::Handle<engine::Text> label_;
    std::unique_ptr<SolveWorker> worker_;  // started for the first board that needs it
    int latest_ = 0;                       // the number of the latest board shown
    std::string line_;
    int moves_ = -1;
};
