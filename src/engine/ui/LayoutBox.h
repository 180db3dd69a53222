// The UI rectangle: anchors in the parent's rectangle, a pivot and a size, placing the object for layout.
#pragma once

#include <array>
#include <optional>

#include "engine/runtime/SceneObject.h"

namespace engine {

// Size = parent's size * (anchorMax - anchorMin) + sizeOffset; on the canvas object, the canvas rectangle.
// The object's local position is where its pivot sits relative to its anchor reference point, the point
// lerp(anchorMin, anchorMax, pivot) of the parent's rectangle, so worldPosition() is the pivot's.
class LayoutBox : public ComponentOf<LayoutBox, Component>, public LayoutAnchor {
public:
    static constexpr const char* kTypeName = "LayoutBox";

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};     // fraction of this rectangle
    Vec2 sizeOffset{100, 100};  // canvas units added to the anchored span ("size" in scene files)

    // The rectangle's size in its own local units (unscaled).
    Vec2 size() const;
    // The anchor reference point relative to the parent's pivot, in the parent's local units.
    Vec3 anchorOffset() const override;
    // Corners relative to the pivot, unscaled: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> localCorners() const;
    // The rectangle in world units: pivot world position - pivot * size * world scale, size * world scale.
    Rect worldRect() const;
};

// The size of an object's rectangle as its children's anchors see it: its LayoutBox's, else its canvas
// rectangle, else zero (an object that is not part of the UI).
Vec2 rectSize(const SceneObject& object);
// The pivot of an object's rectangle: its LayoutBox's, else the centre.
Vec2 rectPivot(const SceneObject& object);
// True when the object or one of its ancestors is a canvas.
bool underCanvas(const SceneObject& object);
// The world rectangle of a UI object (a LayoutBox or a Canvas) on a canvas; nothing for other objects and
// for UI objects that are not under a canvas (they are neither drawn nor hit).
std::optional<Rect> uiWorldRect(const SceneObject& object);

}  // namespace engine
