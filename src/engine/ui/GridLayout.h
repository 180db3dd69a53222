// A grid arrangement of a container's children: equal cells, row by row from the top left, centred.
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"

namespace engine {

// Lays out the active children of its object in cells of cellSize with spacing between them, `columns` to a
// row, the whole grid centred in the object's rectangle. Each child's rectangle is set to the cell (anchored
// at the container's centre). The layout follows the children: it is made again whenever the active
// children or their order change.
class GridLayout : public ComponentOf<GridLayout> {
public:
    static constexpr const char* kTypeName = "GridLayout";

    Vec2 cellSize{150, 150};  // canvas units
    Vec2 spacing{20, 20};
    int columns = 6;

    // Places the children now.
    void arrange();
    void onFirstFrame() override { arrange(); }
    void onFrame() override;

private:
    std::vector<Handle<SceneObject>> arranged_;  // the children of the last arrangement, in order
};

}  // namespace engine
