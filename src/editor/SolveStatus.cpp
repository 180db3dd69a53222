// The solver's line: checks the board, solves small boards at once and hands large ones to the worker.
#include "editor/SolveStatus.h"

#include <string_view>

#include "core/SolveWorker.h"
#include "puzzle/board.h"
#include "services/Localization.h"

namespace {
constexpr engine::Color kAnswerColour{0.66f, 0.93f, 0.52f, 1};   // solvable: green
constexpr engine::Color kPendingColour{0.81f, 0.91f, 0.93f, 1};  // still being solved: pale

// A localized text with its placeholder ("{moves}", "{reason}") replaced by value.
std::string textWith(const std::string& key, std::string_view placeholder, const std::string& value) {
    std::string text = Localization::Get(key);
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

// The line of a search that stopped at its limit of positions.
std::string stoppedLine(std::size_t positions) { return textWith("editorStopped", "{positions}", std::to_string(positions)); }

// Why a board is not a level the game can play as the editor writes it; empty when it is one.
std::string problemOf(const puzzle::Board& board, bool hasStartBlock) {
    if (board.blocks.empty()) return Localization::Get("editorNoBlocks");
    if (!hasStartBlock) return Localization::Get("editorNoStart");
    return puzzle::checkEditorRecord(board);
}
}  // namespace

SolveStatus::SolveStatus() = default;
SolveStatus::SolveStatus(const SolveStatus& other) : ComponentOf(other), label_(other.label_), line_(other.line_), moves_(other.moves_) {}
SolveStatus::~SolveStatus() = default;

void SolveStatus::onCreated() {
    label_ = sceneObject()->get<engine::Text>();
    setLine(textWith("editorInvalid", "{reason}", Localization::Get("editorNoBlocks")), kProblemColour);
}

void SolveStatus::onDestroyed() { worker_.reset(); }

void SolveStatus::show(const nlohmann::ordered_json& record, bool hasStartBlock) {
    const int board = ++latest_;
    moves_ = -1;
    const puzzle::Board stands = puzzle::boardOf(nlohmann::json(record));
    if (const std::string problem = problemOf(stands, hasStartBlock); !problem.empty())
        return setLine(textWith("editorInvalid", "{reason}", problem), kProblemColour);
    if (puzzle::autoPath(stands) == puzzle::Path::Mask64) {
        const puzzle::Solution now = puzzle::solve(stands, {puzzle::Path::Auto, kInlinePositions});
        if (now.complete) return showSolution(now);
    }
    setLine(Localization::Get("editorSolving"), kPendingColour);
    if (!worker_) worker_ = std::make_unique<SolveWorker>(engine::Engine::current().taskQueue());
    worker_->request(stands, workerOptions(stands), [self = engine::Handle<SolveStatus>(this), board](const puzzle::Solution& s) {
        SolveStatus* status = self.get();
        if (status && status->latest_ == board) status->showSolution(s);
    });
}

puzzle::SearchOptions SolveStatus::workerOptions(const puzzle::Board& board) {
    return {puzzle::Path::Auto, puzzle::positionsWithin(board, kWorkerBytes)};
}

std::string SolveStatus::lineOf(const puzzle::Solution& solution) {
    if (!solution.complete) return stoppedLine(solution.expanded);
    if (!solution.solvable) return Localization::Get("editorUnsolvable");
    return textWith(solution.moves == 1 ? "editorOneMove" : "editorMoves", "{moves}", std::to_string(solution.moves));
}

void SolveStatus::showSolution(const puzzle::Solution& solution) {
    const bool answered = solution.complete && solution.solvable;
    moves_ = answered ? solution.moves : -1;
    setLine(lineOf(solution), answered ? kAnswerColour : kProblemColour);
}

void SolveStatus::setLine(const std::string& text, engine::Color colour) {
    line_ = text;
    if (engine::Text* label = label_.get()) {
        label->text = text;
        label->color = colour;
    }
}
