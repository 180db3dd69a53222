// Grid arrangement of a container's children.
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/runtime/SceneObject.h"
#include "engine/ui/LayoutBox.h"

namespace engine {
namespace {
// Places a container's active children in a centred grid. Each frame compares them with the
// handles kept from the last arrangement and arranges again on a difference.
std::vector<SceneObject*> activeChildren(const SceneObject& parent) {
    std::vector<SceneObject*> out;
    for (const auto& c : parent.children())
        if (c->activeFlag()) out.push_back(c.get());
    return out;
}
}  // namespace

void GridLayout::onFrame() {
    const auto children = activeChildren(*sceneObject());
    const auto same = [](const SceneObject* now, const Handle<SceneObject>& then) { return then.get() == now; };
    // Length, order and identity all count. A change to cellSize, spacing or columns alone isn't
    // noticed and needs a call to arrange().
    if (!std::equal(children.begin(), children.end(), arranged_.begin(), arranged_.end(), same)) arrange();
}

void GridLayout::arrange() {
    const auto children = activeChildren(*sceneObject());
    arranged_.assign(children.begin(), children.end());
    const int n = int(children.size()), perRow = std::max(1, columns);
    if (n == 0) return;
    // Rows round up: 8 children at 6 to a row give 6 columns and 2 rows.
    const int cols = std::min(perRow, n), rows = (n + perRow - 1) / perRow;
    const float width = cols * cellSize.x + (cols - 1) * spacing.x, height = rows * cellSize.y + (rows - 1) * spacing.y;
    for (int k = 0; k < n; ++k) {
        LayoutBox* rect = children[k]->get<LayoutBox>();
        if (!rect) rect = children[k]->add<LayoutBox>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeOffset = cellSize;
        const int row = k / perRow, column = k % perRow;
        // With 150 cells and 20 spacing, those 8 span 1000 by 320: the first sits at (-425, 85),
        // the seventh at (-425, -85), so a short last row stays left.
        children[k]->setLocalPosition({-width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x),
                                       height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y), 0});
    }
}

}  // namespace engine
