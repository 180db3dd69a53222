// The arrow of the hint that shows a move: placed on its block, turned the way of the step, gone with the board.
#include "core/MoveArrow.h"

#include "core/GameRun.h"
#include "core/tavrel.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"

using engine::Engine;
using engine::SceneObject;

namespace {
// The arrow's picture points right; a step along y or to the left turns it (degrees counter-clockwise).
float degreesOf(const puzzle::BlockStep& step) {
    // A step runs along one axis, so y is looked at only when x is unchanged: from (2,1) to (2,3)
    // gives 90, upwards.
    if (step.toX > step.fromX) return 0;
    if (step.toX < step.fromX) return 180;
    return step.toY > step.fromY ? 90 : 270;
}

// The centre of a block object's picture in world units.
engine::Vec3 centreOf(const SceneObject& block) {
    const auto* sprite = block.get<engine::Sprite>();
    const engine::Vec3 p = block.worldPosition();
    if (!sprite) return p;
    // The bounds are given by a corner and a size, so half the size is added to reach the centre.
    const engine::Rect r = sprite->renderedBounds();
    return {r.x + r.w / 2, r.y + r.h / 2, p.z};
}
}  // namespace

bool MoveArrow::show(const puzzle::BlockStep& step) {
    const tavrel* holder = tavrel::inScene();
    SceneObject* block = holder ? holder->blockAt(step.block) : nullptr;
    SceneObject* grid = holder ? holder->gridContainer.get() : nullptr;
    // Tested before the earlier arrow is removed, so a missing block or grid leaves that arrow in
    // place.
    if (!block || !grid) return false;
    // Removed at once, so that the search by component in shown finds the new arrow and not this
    // one.
    if (MoveArrow* earlier = Engine::current().findComponent<MoveArrow>()) Engine::current().destroyNow(earlier->sceneObject());
    SceneObject* arrow = Engine::current().copyTemplate("tavrel/sprite/movearrow", grid);
    auto* sprite = arrow ? arrow->get<engine::Sprite>() : nullptr;
    // The width is a divisor below, so a picture without one is refused here.
    if (!sprite || sprite->renderedBounds().w <= 0) {
        engine::log::warn("hint: the move arrow's template \"tavrel/sprite/movearrow\" has no picture; no arrow is shown");
        if (arrow) Engine::current().destroyNow(arrow);
        return false;
    }
    const float cell = GameData::getInstance().tileWidth * grid->worldScale().x;
    // Scales by wanted width over present width: a target of 30 units for a picture 60 wide halves
    // the scale.
    arrow->setLocalScale(arrow->localScale() * (kCellShare * cell / sprite->renderedBounds().w));
    arrow->setWorldRotation(degreesOf(step));
    MoveArrow* self = arrow->add<MoveArrow>();
    self->step_ = step;
    // A copy of the cells, against which boardStands compares the live board.
    self->cells_ = GameRun::current().board.cells();
    self->block_ = block;
    self->followBlock();
    return true;
}

MoveArrow* MoveArrow::shown() {
    MoveArrow* arrow = Engine::current().findComponent<MoveArrow>();
    // A board change leaves the arrow object until its next onFrame; the check hides it in the
    // meantime.
    return arrow && arrow->boardStands() ? arrow : nullptr;
}

nlohmann::json MoveArrow::published() {
    const MoveArrow* arrow = shown();
    if (!arrow) return nullptr;
    const puzzle::BlockStep& s = arrow->step_;
    // Only the coordinate that changes is given: the column for a step along x, else the row, so
    // (2,1) to (2,3) gives 3.
    return {{"block", s.block}, {"to", s.toX != s.fromX ? s.toX : s.toY}};
}

void MoveArrow::onFrame() {
    if (!boardStands()) return Engine::current().destroy(sceneObject());
    followBlock();
}

// A finished move, an undo or a removed block makes the cells differ, which ends the arrow.
bool MoveArrow::boardStands() const { return block_ && GameRun::current().board.cells() == cells_; }

void MoveArrow::followBlock() {
    // Runs each frame because the block's object can shift while the board's cells are still
    // unchanged.
    if (const SceneObject* block = block_.get()) sceneObject()->setWorldPosition(centreOf(*block));
}
