// Keyboard selection of a block: its focus rectangle and its one-cell slides.
#include "core/BlockSelection.h"

#include "core/BlockOnMouseDrag.h"
#include "engine/render/Sprite.h"

namespace {
// The step along a block's axis an arrow stands for: +1 toward greater cell coordinates (right, up: the board's y
// grows upward), -1 back, 0 for an arrow across the axis.
int stepAlongAxis(engine::Key key, bool vertical) {
    if (vertical) return key == engine::Key::Up ? 1 : key == engine::Key::Down ? -1 : 0;
    return key == engine::Key::Right ? 1 : key == engine::Key::Left ? -1 : 0;
}
}  // namespace

bool BlockSelection::canFocus() const {
    const auto* drag = sceneObject()->get<BlockOnMouseDrag>();
    return isLive() && drag && drag->isLive() && drag->canMove;
}

std::optional<engine::Rect> BlockSelection::focusRect() const {
    const auto* sprite = sceneObject()->get<engine::Sprite>();
    return sprite ? sprite->drawnRect() : std::nullopt;
}

bool BlockSelection::takeArrow(engine::Key key) {
    auto* drag = sceneObject()->get<BlockOnMouseDrag>();
    const int step = drag ? stepAlongAxis(key, drag->isVertical()) : 0;
    if (step == 0) return false;
    drag->slideOneCell(step);
    return true;
}
