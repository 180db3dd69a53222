// Dragging a block along its axis inside its free range, snapping it to whole cells, and the winning exit.
#pragma once

#include <functional>

#include "core/BoardInPlay.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

class BlockOnMouseDrag : public engine::ComponentOf<BlockOnMouseDrag> {
public:
    static constexpr const char* kTypeName = "BlockOnMouseDrag";

    float startX = 0;                        // world x on the first frame; a vertical block keeps it
    float startY = 0;                        // world y on the first frame; a horizontal block keeps it
    float myW = 0;                           // not used
    float myH = 0;                           // not used
    int type = 0;                            // block type 1 to 5, from the object's name
    engine::Handle<engine::Camera> camera1;  // turns the pointer's screen position into a world position
    bool canMove = true;                     // false once the start block has started its exit
    int min = 0;                             // lowest reachable position along the axis, set on press
    int max = 0;                             // highest reachable position, set on press
    engine::Vec3 offset;                     // pointer minus block position at the press
    int tx = 0;                              // not used
    int ty = 0;                              // not used

    bool wantsPointer() const override { return true; }
    void onFirstFrame() override;
    void onPress(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onRelease(const engine::PointerEvent& e) override;

    // Vertical blocks are the odd types other than 1.
    bool isVertical() const { return type % 2 == 1 && type != 1; }
    // True from an accepted press to its release.
    bool held() const { return held_; }
    // Takes a move of this block back: it leaves the cells the move took it to for those it came from and
    // slides there as a snap does, with the snap's sound; done runs when it has arrived.
    void undo(const BlockStep& step, std::function<void()> done);

private:
    bool acceptsInput() const;
    bool held_ = false;  // a press was accepted and its release has not come yet
    int pressX_ = 0;     // the anchor cell at the accepted press
    int pressY_ = 0;
    engine::Vec3 pointerWorld(const engine::PointerEvent& e) const;
    // The anchor cell of the block at its current world position.
    void currentCell(int& cellX, int& cellY) const;
    // The 0.1 s slide of a snap along the block's axis to a world coordinate, with the block's sound.
    engine::TweenRef snapTo(float target);
    void startExit(float releasedX);
    void onExited();
};
