// Grid arrangement of a container's children.
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<GameObject*> activeChildren(const GameObject& parent) {
    std::vector<GameObject*> out;
    for (const auto& c : parent.children())
        if (c->activeSelf()) out.push_back(c.get());
    return out;
}
}  // namespace

void GridLayout::update() {
    const auto children = activeChildren(*gameObject());
    const auto same = [](const GameObject* now, const Handle<GameObject>& then) { return then.get() == now; };
    if (!std::equal(children.begin(), children.end(), arranged_.begin(), arranged_.end(), same)) arrange();
}

void GridLayout::arrange() {
    const auto children = activeChildren(*gameObject());
    arranged_.assign(children.begin(), children.end());
    const int n = int(children.size()), perRow = std::max(1, columns);
    if (n == 0) return;
    const int cols = std::min(perRow, n), rows = (n + perRow - 1) / perRow;
    const float width = cols * cellSize.x + (cols - 1) * spacing.x, height = rows * cellSize.y + (rows - 1) * spacing.y;
    for (int k = 0; k < n; ++k) {
        RectTransform* rect = children[k]->get<RectTransform>();
        if (!rect) rect = children[k]->add<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        const int row = k / perRow, column = k % perRow;
        children[k]->setLocalPosition({-width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x),
                                       height / 2 - cellSize.y / 2 - row * (cellSize.y + spacing.y), 0});
    }
}

}  // namespace engine
