// The move counter, the par and undo.
#include "screens/MoveBar.h"

#include "core/BlockOnMouseDrag.h"
#include "core/GameRun.h"
#include "core/tavrel.h"
#include "engine/ui/Button.h"
#include "services/Localization.h"
#include "util/Labels.h"

namespace {
// Gives null when there is no board, no object for that block or no drag component on it; undo
// treats all three alike and does nothing.
BlockOnMouseDrag* dragOf(int block) {
    const tavrel* holder = tavrel::inScene();
    engine::SceneObject* o = holder ? holder->blockAt(block) : nullptr;
    return o ? o->get<BlockOnMouseDrag>() : nullptr;
}
}  // namespace

void MoveBar::onFrame() {
    const auto& play = GameRun::current().board;
    const int depth = int(play.history().size());
    // Runs every frame, so the labels are rebuilt only when one of the three values differs. The
    // depth starts at -1, which no history size can equal, so the first frame gets past this
    // check.
    if (play.moves() == shownMoves_ && play.par() == shownPar_ && depth == shownDepth_) return;
    shownMoves_ = play.moves();
    shownPar_ = play.par();
    shownDepth_ = depth;
    labels::setNamed("lb_moves", Localization::Get("moves") + " " + std::to_string(play.moves()));
    // A par of 0 or less counts as unknown and is shown as "-".
    labels::setNamed("lb_par", Localization::Get("par") + " " + (play.par() > 0 ? std::to_string(play.par()) : "-"));
    if (engine::Button* button = labels::buttonNamed("btnUndo")) button->setInteractable(depth > 0);
}

void MoveBar::undo() {
    GameRun& run = GameRun::current();
    auto& g = run.data;
    if (g.isLock || run.board.held() != -1 || run.board.history().empty()) return;
    BlockOnMouseDrag* drag = dragOf(run.board.history().back().block);
    // Checked before takeBack, so the history stays untouched when no block can slide.
    if (!drag) return;
    // Dereferenced without a test because the history was found non-empty above.
    const puzzle::BlockStep step = *run.takeBack();
    g.isLock = true;  // the board holds still while the block slides back
    // The lock is released only by this callback, once the drag component calls it.
    drag->undo(step, [] { GameData::getInstance().isLock = false; });
}
