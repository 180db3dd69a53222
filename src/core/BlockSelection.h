// A block of the board as the keyboard's focus sees it: selectable, and slid one cell by the arrows along its axis.
#pragma once

#include "engine/runtime/Engine.h"
#include "engine/ui/Focusable.h"

// Put beside the block's BlockOnMouseDrag. The arrows along the block's axis (Left and Right for a horizontal block,
// Up and Down for a vertical one) slide it one cell through its drag, whether or not it can move then, so the focus
// stays on it; the arrows across its axis take the focus on to the nearest block or control that way.
class BlockSelection : public engine::ComponentOf<BlockSelection>, public engine::Focusable {
public:
    static constexpr const char* kTypeName = "BlockSelection";

    // While its drag takes the pointer: the block is on the board and not leaving through the exit.
    bool canFocus() const override;
    // The block's picture as drawn.
    std::optional<engine::Rect> focusRect() const override;
    bool takeArrow(engine::Key key) override;
};
