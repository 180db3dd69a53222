// Dragging a block along its axis inside the range the board in play gives it, snapping it to whole cells, and the
// winning exit. The rules are the board's (puzzle::BoardInPlay); this view follows the finger and draws.
#pragma once

#include <functional>

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "puzzle/BoardInPlay.h"

class BlockOnMouseDrag : public engine::ComponentOf<BlockOnMouseDrag> {
public:
    static constexpr const char* kTypeName = "BlockOnMouseDrag";

    float startX = 0;                        // x on the board on the first frame; a vertical block keeps it
    float startY = 0;                        // y on the board on the first frame; a horizontal block keeps it
    float myW = 0;                           // kept
    float myH = 0;                           // kept
    int type = 0;                            // block type 1 to 5, from the object's name
    engine::Handle<engine::Camera> camera1;  // turns the pointer's screen position into a world position
    bool canMove = true;                     // false once the start block has started its exit
    int min = 0;                             // lowest reachable position along the axis, set on press
    int max = 0;                             // highest reachable position, set on press
    engine::Vec3 offset;                     // pointer minus block position at the press
    int tx = 0;                              // kept
    int ty = 0;                              // kept
    int index = -1;                          // the block's index in the level record, set by the board holder

    bool wantsPointer() const override { return true; }
    void onFirstFrame() override;
    void onPress(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onRelease(const engine::PointerEvent& e) override;

    // Vertical blocks are the odd types other than 1.
    bool isVertical() const { return type % 2 == 1 && type != 1; }
    // True from an accepted press to its release.
    bool held() const { return held_; }
    // The keyboard's drag: the block slides one cell along its axis (delta +1 or -1, toward greater or smaller cell
    // coordinates) through the same hold and release as a drag of one cell, so moves, undo, the win and the sounds
    // follow; where it cannot go it snaps back in its cell with the snap's sound, as a drag that cannot move does.
    // Nothing while it takes no input (the lock, the exit, a drag under way).
    void slideOneCell(int delta);
    // A move of this block was taken back on the board: it slides to the cell it came from as a snap does, with the
    // snap's sound; done runs when it has arrived.
    void undo(const puzzle::BlockStep& step, std::function<void()> done);

private:
    bool acceptsInput() const;
    bool held_ = false;  // a press was accepted and its release has not come yet
    // The pointer's point on the board (the block's parent).
    engine::Vec3 pointerOnBoard(const engine::PointerEvent& e) const;
    // The coordinate on the board along the block's axis of its anchor at a cell.
    float axisCoordinateOf(int cellX, int cellY) const;
    // The 0.1 s slide of a snap along the block's axis to a coordinate on the board, with the block's sound.
    engine::TweenRef snapTo(float target);
    // The end of a hold: the block snaps to the axis coordinate `target` and the board judges the cell it stands for
    // (moved, stayed, refused, or the win, whose exit starts from x exitFromX on the board).
    void settle(float target, float exitFromX);
    void startExit(float releasedX);
    void onExited();
};
