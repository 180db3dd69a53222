// The board in play: moves, par, block cells and the undo history, kept for resuming after every change.
#include "core/BoardInPlay.h"

#include "core/GameData.h"
#include "core/ResumeStore.h"

// Keeps one board's state in lists that share an index: a block's record index selects its cell
// and its object, and each history step names its block by the same number. startBoard must run
// before attach, because it sizes the object list and attach ignores an index outside it. From
// then on released, removed and takeBack change cells and history together before they call save.
std::unique_ptr<BoardInPlay> BoardInPlay::instance;

BoardInPlay& BoardInPlay::getInstance() {
    if (!instance) instance = std::make_unique<BoardInPlay>();
    return *instance;
}

void BoardInPlay::destroyInstance() { instance.reset(); }

void BoardInPlay::startBoard(int levelPar, std::vector<BlockCell> blockCells) {
    moves = 0;
    par = levelPar;
    cells = std::move(blockCells);
    history.clear();
    objects_.assign(cells.size(), nullptr);
}

void BoardInPlay::attach(int index, engine::SceneObject* block) {
    if (index >= 0 && size_t(index) < objects_.size()) objects_[index] = block;
}

int BoardInPlay::indexOf(const engine::SceneObject* block) const {
    // Emptied slots hold null, so without the test on block a null argument could match one of
    // them.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (block && objects_[i].get() == block) return int(i);
    return -1;
}

engine::SceneObject* BoardInPlay::blockAt(int index) const {
    return index >= 0 && size_t(index) < objects_.size() ? objects_[index].get() : nullptr;
}

void BoardInPlay::released(const engine::SceneObject* block, int fromX, int fromY, int toX, int toY) {
    const int i = indexOf(block);
    if (i < 0 || (fromX == toX && fromY == toY)) return;
    ++moves;
    history.push_back({i, fromX, fromY, toX, toY});
    cells[i] = {toX, toY, false};
    save();
}

void BoardInPlay::removed(const engine::SceneObject* block) {
    const int i = indexOf(block);
    if (i < 0) return;
    cells[i] = {0, 0, true};
    objects_[i] = nullptr;
    // The move counter is left as it is, so after a removal it can exceed the number of steps left
    // to undo.
    history.clear();
    save();
}

std::optional<BlockStep> BoardInPlay::takeBack() {
    if (history.empty()) return std::nullopt;
    const BlockStep step = history.back();
    history.pop_back();
    --moves;
    cells[step.block] = {step.fromX, step.fromY, false};
    save();
    return step;
}

void BoardInPlay::save() const {
    if (!saved) return;
    resume::save(GameData::difficulty, GameData::getInstance().cLevel, {moves, cells, history});
}
