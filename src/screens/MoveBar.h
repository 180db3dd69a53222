// The bar under the board: the moves made against the level's par, and the undo button.
#pragma once

#include "engine/runtime/Engine.h"

class MoveBar : public engine::ComponentOf<MoveBar> {
public:
    static constexpr const char* kTypeName = "MoveBar";

    // Rewrites "lb_moves" and "lb_par" and greys "btnUndo" with nothing to take back, whenever they change.
    void onFrame() override;
    // The undo button: takes the last move back, the block sliding back as a snap does; refused while the
    // input lock is held or a block is held by the pointer.
    void undo();

private:
    int shownMoves_ = -1, shownPar_ = -1, shownDepth_ = -1;
};
