// The run: who owns it, the static accessors that hand out its members, and the changes of the board in play that
// are kept for resuming.
#include "core/GameRun.h"

#include <algorithm>
#include <memory>

#include "core/Datas.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace {
GameRun* current_ = nullptr;
}  // namespace

GameRun::GameRun() : data(progress), manager(data, progress), tavrelData(board), changes(data) {
    previous_ = current_;
    current_ = this;
}

GameRun::~GameRun() {
    if (current_ == this) current_ = previous_;
}

GameRun& GameRun::current() {
    if (!current_) {
        static std::unique_ptr<GameRun> unowned;
        unowned = std::make_unique<GameRun>();
    }
    return *current_;
}

GameData& GameData::getInstance() { return GameRun::current().data; }

GameManager& GameManager::getInstance() {
    GameManager& m = GameRun::current().manager;
    m.lookUpMusicOnce();
    return m;
}

TavrelData& TavrelData::getInstance() { return GameRun::current().tavrelData; }

bool GameRun::startBoard(const puzzle::Board& record, int par, float exitX, float exitY, bool keep) {
    if (!board.start(record, par, exitX, exitY))
        engine::log::warn("board size " + std::to_string(record.w) + " x " + std::to_string(record.h) + " is outside 0.." +
                          std::to_string(puzzle::kMaxSide) + "; the grid is clamped");
    keepsBoard_ = keep;
    if (!keep) return false;
    const int d = data.difficulty, l = data.cLevel;
    const auto kept = progress.keptBoard(d, l);
    if (!kept) return false;
    if (const std::string why = board.resume(*kept); !why.empty()) {
        progress.dropBoard(d, l, why);
        return false;
    }
    engine::log::info("resume: difficulty " + std::to_string(d) + " level " + std::to_string(l + 1) + " goes on after " +
                      std::to_string(board.moves()) + " moves");
    return true;
}

puzzle::Release GameRun::releaseBlock(int block, int x, int y) {
    const puzzle::Release r = board.release(block, x, y);
    if (r == puzzle::Release::Moved) keepBoard();
    if (r == puzzle::Release::Won) lastWin_ = keepsBoard_ ? keepWin() : KeptWin{};
    return r;
}

GameRun::KeptWin GameRun::keepWin() {
    auto& g = data;
    const int d = g.difficulty, c = g.cLevel;
    const bool hinted = std::any_of(board.cells().begin(), board.cells().end(), [](const puzzle::BlockCell& b) { return b.removed; });
    const bool knownDifficulty = d >= 0 && size_t(d) < g.levelPass.size();
    const bool knownLevel = d >= 0 && size_t(d) < g.levelStates.size() && c >= 0 && size_t(c) < g.levelStates[size_t(d)].size();
    const Progress::Win win{d, c, hinted ? 0 : board.moves(), knownDifficulty && c >= g.levelPass[size_t(d)], knownLevel};
    const bool newBest = progress.recordWin(win);
    if (win.raisesPassed) g.levelPass[size_t(d)] = c + 1;
    if (win.marksLevel) {
        g.levelStates[size_t(d)][size_t(c)] = 1;
        g.bestScore = g.completedLevels();
    }
    return {newBest, hinted};
}

std::optional<puzzle::BlockStep> GameRun::takeBack() {
    auto step = board.undo();
    if (step) keepBoard();
    return step;
}

int GameRun::takeHint() {
    const int block = board.hintBlock();
    if (data.tipRemain < 1 || block < 0 || !board.remove(block)) return -1;
    --data.tipRemain;
    const int d = data.difficulty, l = data.cLevel;
    progress.keepHintTaken(data.tipRemain, keepsBoard_ ? std::optional<Progress::KeptBoard>({d, l, board.saved()}) : std::nullopt);
    return block;
}

void GameRun::dropKeptBoard() { progress.dropBoard(data.difficulty, data.cLevel); }

const std::vector<int>& GameRun::parsOf(int d) {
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
