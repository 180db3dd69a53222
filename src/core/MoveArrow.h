// The arrow of the hint that shows a move: on the block that the next move of a shortest solution slides, pointing
// the way it should go. The block is not moved for the player.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "puzzle/BoardInPlay.h"

// Lives under the board's container, so a retry, a new board and leaving the screen take it away with the board;
// it goes by itself as soon as the board in play changes (a move, an undo, a hint taking a block).
class MoveArrow : public engine::ComponentOf<MoveArrow> {
public:
    static constexpr const char* kTypeName = "MoveArrow";
    // Of a cell: the arrow's length on the board.
    static constexpr float kCellShare = 0.8f;

    // Shows the arrow of a step of the board in play on its block, in place of any arrow shown before. False, and
    // nothing shown, when the block is not on the board built last.
    static bool show(const puzzle::BlockStep& step);
    // The arrow on the board while the board stands as it was when the arrow was shown; nullptr otherwise.
    static MoveArrow* shown();
    // For the exit dump: {"block": its record index, "to": the column or row along its axis it should slide to},
    // or null when no arrow is shown.
    static nlohmann::json published();

    const puzzle::BlockStep& step() const { return step_; }
    // Stays on its block, held and dragged too; goes once the board has changed.
    void onFrame() override;

private:
    bool boardStands() const;
    void followBlock();

    puzzle::BlockStep step_;
    std::vector<puzzle::BlockCell> cells_;  // the blocks of the board in play when the arrow was shown
    engine::Handle<engine::SceneObject> block_;
};
