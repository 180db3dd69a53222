// The run: who owns it, the static accessors that hand out its members, and the changes of the board in play that
// are kept for resuming.
#include "core/GameRun.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/Datas.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "puzzle/share_code.h"
#include "puzzle/solver.h"

namespace {
// The newest run; each run remembers the one before it in previous_.
GameRun* current_ = nullptr;

// A code given on the command line is solved before it is played, for its par and to refuse one that cannot be won; a
// search this size ends within a few milliseconds, and a board it cannot finish is played with its par unknown. The
// code panel solves on the solver thread instead.
constexpr std::size_t kCodeSearchPositions = std::size_t{1} << 20;
}  // namespace

const char* PlayedBoard::nameOf(BoardKind kind) {
    switch (kind) {
        case BoardKind::Level: return "level";
        case BoardKind::Daily: return "daily";
        case BoardKind::Code: return "code";
        case BoardKind::More: return "more";
    }
    // Reached only by a value outside the enumerators.
    return "level";
}

// Members are built in the order the class declares them, so progress and settings stand before
// data and manager take references to them. Copying is deleted, which keeps those references
// pointing into this run.
GameRun::GameRun() : data(progress), manager(data, progress, settings), tavrelData(board), changes(data) {
    previous_ = current_;
    current_ = this;
}

GameRun::~GameRun() {
    // Runs are expected to end in reverse order: with A begun and then B, the end of B makes A
    // current again.
    if (current_ == this) current_ = previous_;
}

GameRun& GameRun::current() {
    if (!current_) {
        static std::unique_ptr<GameRun> unowned;
        // The constructor sets current_, which is why the return below can dereference it.
        unowned = std::make_unique<GameRun>();
    }
    return *current_;
}

GameData& GameData::getInstance() { return GameRun::current().data; }

GameManager& GameManager::getInstance() {
    GameManager& m = GameRun::current().manager;
    // Only the first call of a run searches; it uses up the lookup even when no engine exists yet,
    // and music then stays empty.
    m.lookUpMusicOnce();
    return m;
}

TavrelData& TavrelData::getInstance() { return GameRun::current().tavrelData; }

bool GameRun::startBoard(const puzzle::Board& record, int par, float exitX, float exitY, bool keep) {
    if (!board.start(record, par, exitX, exitY))
        engine::log::warn("board size " + std::to_string(record.w) + " x " + std::to_string(record.h) + " is outside 0.." +
                          std::to_string(puzzle::kMaxSide) + "; the grid is clamped");
    // Settled before any return below, because releaseBlock, takeBack and takeHint rely on it to
    // decide what is saved.
    keepsBoard_ = keep && played_.kind == BoardKind::Level;
    played_.code = puzzle::shareCode(record);
    if (!keepsBoard_) return false;
    const int d = data.difficulty, l = data.cLevel;
    const auto kept = progress.keptBoard(d, l);
    if (!kept) return false;
    // resume answers with the reason it failed, and an empty text means success. A board that does
    // not fit is dropped, so the next start of the level does not try it again.
    if (const std::string why = board.resume(*kept); !why.empty()) {
        progress.dropBoard(d, l, why);
        return false;
    }
    // cLevel counts from 0, the log from 1: a cLevel of 4 is logged as level 5.
    engine::log::info("resume: difficulty " + std::to_string(d) + " level " + std::to_string(l + 1) + " goes on after " +
                      std::to_string(board.moves()) + " moves");
    return true;
}

puzzle::Release GameRun::releaseBlock(int block, int x, int y) {
    const puzzle::Release r = board.release(block, x, y);
    if (r == puzzle::Release::Moved) keepBoard();
    // keepsBoard_ is true only for a catalogue level not under test. Other wins go to
    // keepOtherWin, which itself ignores a level under test.
    if (r == puzzle::Release::Won) lastWin_ = keepsBoard_ ? keepWin() : keepOtherWin();
    return r;
}

GameRun::KeptWin GameRun::keepWin() {
    auto& g = data;
    const int d = g.difficulty, c = g.cLevel;
    const bool hinted = std::any_of(board.cells().begin(), board.cells().end(), [](const puzzle::BlockCell& b) { return b.removed; });
    // The sign is tested before the cast, since a negative index cast to size_t becomes a huge
    // number. Short-circuiting also keeps the lookups below within range.
    const bool knownDifficulty = d >= 0 && size_t(d) < g.levelPass.size();
    const bool knownLevel = d >= 0 && size_t(d) < g.levelStates.size() && c >= 0 && size_t(c) < g.levelStates[size_t(d)].size();
    // A hinted win is recorded with 0 moves. The passed count rises only when the level is at or
    // beyond it: with levelPass at 5, winning index 5 makes it 6, while replaying index 2 leaves
    // it at 5. The comparison must come before levelPass is updated.
    const Progress::Win win{d, c, hinted ? 0 : board.moves(), knownDifficulty && c >= g.levelPass[size_t(d)], knownLevel};
    const bool newBest = progress.recordWin(win);
    if (win.raisesPassed) g.levelPass[size_t(d)] = c + 1;
    if (win.marksLevel) {
        g.levelStates[size_t(d)][size_t(c)] = 1;
        // Recounted after the level is marked, so replaying a won level does not add to the score
        // twice.
        g.bestScore = g.completedLevels();
    }
    return {newBest, hinted};
}

GameRun::KeptWin GameRun::keepOtherWin() {
    if (data.isTesting || played_.kind == BoardKind::Level) return {};  // a record under test is no one's progress
    const bool hinted = std::any_of(board.cells().begin(), board.cells().end(), [](const puzzle::BlockCell& b) { return b.removed; });
    const int moves = hinted ? 0 : board.moves();
    KeptWin kept{false, hinted, 0};
    switch (played_.kind) {
        case BoardKind::Daily: {
            // Read before the new win is recorded, because newBest compares with the earlier
            // result. The date is present because playDaily sets it for every Daily board.
            const Progress::DailyResult before = progress.dailyResult(*played_.date);
            // A first solve is no new best, and neither is a hinted win, whose moves are 0. With
            // 20 moves before, 18 now is a new best and 20 is not.
            kept.newBest = moves >= 1 && before.solved && before.moves > 0 && moves < before.moves;
            kept.streak = progress.recordDailyWin(*played_.date, moves, hinted ? 1 : puzzle::starsForMoves(moves, played_.par)).current;
            engine::log::info("daily: " + dates::text(*played_.date) + " won in " + std::to_string(board.moves()) + " moves; streak " +
                              std::to_string(kept.streak));
            break;
        }
        case BoardKind::More: progress.recordMoreWin(played_.tier, played_.index, moves); break;
        // Only Code arrives here; Level has returned above.
        default: progress.recordOtherWin(moves); break;
    }
    return kept;
}

// The default PlayedBoard is of kind Level, so resetting also clears the code, par and date of an
// earlier board.
void GameRun::playLevel() { played_ = {}; }

std::string GameRun::playDaily() {
    const ShippedBoards::Found found = shipped.dailyOn(today);
    if (!found.board) return found.refusal;
    // The date is copied, so the win counts for the board's own date even if today is changed
    // meanwhile.
    played_ = {BoardKind::Daily, found.board->board, found.board->code, found.board->moves, today, 0, 0};
    return "";
}

std::string GameRun::playMore(int d) {
    // The same value picks the board and is stored as its index, which keepOtherWin passes on with
    // the win.
    const int i = progress.moreWon(d);
    const ShippedBoards::Found found = shipped.more(d, i);
    if (!found.board) return found.refusal;
    played_ = {BoardKind::More, found.board->board, found.board->code, found.board->moves, std::nullopt, d, i};
    return "";
}

std::string GameRun::playCode(std::string_view code) {
    const puzzle::CodeReading reading = puzzle::readShareCode(code);
    if (!reading.board) return reading.refusal;
    return playCode(code, puzzle::solve(*reading.board, {puzzle::Path::Auto, kCodeSearchPositions}));
}

std::string GameRun::playCode(std::string_view code, const puzzle::Solution& solved) {
    const puzzle::CodeReading reading = puzzle::readShareCode(code);
    if (!reading.board) return reading.refusal;
    // Only a completed search proves a board unwinnable. One that stopped early without a solution
    // is let through, with par 0 for unknown.
    if (solved.complete && !solved.solvable) return "the board of this code cannot be solved";
    // The code is written anew from the board that was read, not copied from the typed text.
    played_ = {BoardKind::Code, *reading.board, puzzle::shareCode(*reading.board), solved.solvable ? solved.moves : 0, std::nullopt, 0, 0};
    return "";
}

std::optional<nlohmann::json> GameRun::otherRecord() const {
    if (played_.kind == BoardKind::Level) return std::nullopt;
    // Par 0 means unknown and is left out of the record rather than written as a number.
    const std::string text = puzzle::writeRecord(played_.board, played_.par > 0 ? std::optional<int>(played_.par) : std::nullopt);
    return nlohmann::json::parse(text);
}

bool GameRun::takeOpenAtStart() { return std::exchange(openAtStart_, false); }

std::string GameRun::takeNotice() { return std::exchange(notice_, {}); }

std::optional<puzzle::BlockStep> GameRun::takeBack() {
    auto step = board.undo();
    if (step) keepBoard();
    return step;
}

int GameRun::takeHint() {
    const int block = board.hintBlock();
    // remove stands last because it changes the board; it runs only when a hint is left and a
    // block was found. The budget is lowered only after it succeeds.
    if (data.tipRemain < 1 || block < 0 || !board.remove(block)) return -1;
    --data.tipRemain;
    const int d = data.difficulty, l = data.cLevel;
    progress.keepHintTaken(data.tipRemain, keepsBoard_ ? std::optional<Progress::KeptBoard>({d, l, board.saved()}) : std::nullopt);
    return block;
}

void GameRun::dropKeptBoard() { progress.dropBoard(data.difficulty, data.cLevel); }

const std::vector<int>& GameRun::parsOf(int d) {
    // try_emplace tells whether the entry is new, so the lines are read once per difficulty, even
    // when there are none. References to map entries stay valid as others are added.
    auto [at, fresh] = pars_.try_emplace(d);
    if (fresh)
        for (const std::string& line : Datas::linesOf("tavrel/" + std::to_string(d)))
            at->second.push_back(puzzle::parseStoredMoves(line).value_or(0));
    return at->second;
}

void GameRun::keepBoard() {
    if (keepsBoard_) progress.keepBoard(data.difficulty, data.cLevel, board.saved());
}

bool GameRun::takeMoveHint() {
    if (data.tipRemain < 1) return false;
    --data.tipRemain;
    progress.keepHints(data.tipRemain);
    return true;
}
