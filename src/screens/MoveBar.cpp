// The move counter, the par and undo.
#include "screens/MoveBar.h"

#include "core/BlockOnMouseDrag.h"
#include "core/BoardInPlay.h"
#include "core/GameData.h"
#include "engine/ui/Button.h"
#include "services/Localization.h"
#include "util/Labels.h"

namespace {
BlockOnMouseDrag* dragOf(engine::SceneObject* block) { return block ? block->get<BlockOnMouseDrag>() : nullptr; }

bool anyBlockHeld() {
    const auto& play = BoardInPlay::getInstance();
    for (size_t i = 0; i < play.cells.size(); ++i)
        if (BlockOnMouseDrag* drag = dragOf(play.blockAt(int(i))); drag && drag->held()) return true;
    return false;
}
}  // namespace

void MoveBar::onFrame() {
    const auto& play = BoardInPlay::getInstance();
    const int depth = int(play.history.size());
    if (play.moves == shownMoves_ && play.par == shownPar_ && depth == shownDepth_) return;
    shownMoves_ = play.moves;
    shownPar_ = play.par;
    shownDepth_ = depth;
    labels::setNamed("lb_moves", Localization::Get("moves") + " " + std::to_string(play.moves));
    labels::setNamed("lb_par", Localization::Get("par") + " " + (play.par > 0 ? std::to_string(play.par) : "-"));
    if (engine::Button* button = labels::buttonNamed("btnUndo")) button->setInteractable(depth > 0);
}

void MoveBar::undo() {
    auto& g = GameData::getInstance();
    auto& play = BoardInPlay::getInstance();
    if (g.isLock || anyBlockHeld() || play.history.empty()) return;
    BlockOnMouseDrag* drag = dragOf(play.blockAt(play.history.back().block));
    if (!drag) return;
    const BlockStep step = *play.takeBack();
    g.isLock = true;  // the board holds still while the block slides back
    drag->undo(step, [] { GameData::getInstance().isLock = false; });
}
