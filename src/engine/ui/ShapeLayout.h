// Another layout of an object for tablets and for landscape windows, taken whenever the window's shape changes.
#pragma once

#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Component.h"

namespace engine {

// The values of one shape's layout that differ from the phone layout the scene file gives; a value left out
// is the phone layout's.
struct ShapeVariant {
    std::optional<Vec3> pos, scale;
    std::optional<Vec2> anchorMin, anchorMax, pivot, size;  // of the object's LayoutBox
    std::optional<int> columns;                             // of its GridLayout
    std::optional<Vec2> cellSize;                           // of its GridLayout
    std::optional<Vec2> reference;                          // of its Canvas
};

// Lays its object out for the window's shape: the scene file's values on a phone, `tablet`'s on a tablet or a
// squarish window, `landscape`'s on a wide one. It follows the shape while its object is active, and takes the
// current shape again each time the object becomes active, so a resized window or a turned device is laid out
// again within a frame, with nothing else of the screen touched.
class ShapeLayout : public ComponentOf<ShapeLayout> {
public:
    static constexpr const char* kTypeName = "ShapeLayout";

    ShapeVariant tablet, landscape;

    void onEnabled() override { follow(); }
    void onFrame() override { follow(); }
    // Lays the object out for the current shape unless that layout is the one it has.
    void follow();
    std::optional<screen::Shape> applied() const { return applied_; }

private:
    const ShapeVariant& variant(screen::Shape shape) const;
    // The object's own values of every field another shape changes, read before the first change.
    void keepPhoneLayout();
    void apply(const ShapeVariant& variant);

    ShapeVariant phone_;
    bool phoneKept_ = false;
    std::optional<screen::Shape> applied_;
};

}  // namespace engine
