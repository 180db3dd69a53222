// Cell tiles on the tray, laid out with anchors: cell (x, y) spans x/W to (x+1)/W of the tray's width, and
// rows take the same size, centred, so the tiles line up with the blocks on boards of any shape.
#include "core/BoardCells.h"

#include "core/GameData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBox.h"

void BoardCells::onFrame() {
    const auto& g = GameData::getInstance();
    if (g.blockSizex != columns_ || g.blockSizey != rows_) rebuild(g.blockSizex, g.blockSizey);
}

void BoardCells::rebuild(int columns, int rows) {
    auto& e = engine::Engine::current();
    while (sceneObject()->childCount() > 0) e.destroyNow(sceneObject()->child(sceneObject()->childCount() - 1));
    columns_ = columns;
    rows_ = rows;
    if (columns <= 0 || rows <= 0) return;
    const float side = 1.f / columns;
    const float bottom = 0.5f - rows * side / 2;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            engine::SceneObject* cell = e.create("cell", sceneObject());
            auto* rect = cell->add<engine::LayoutBox>();
            rect->anchorMin = {x * side, bottom + y * side};
            rect->anchorMax = {(x + 1) * side, bottom + (y + 1) * side};
            rect->sizeOffset = {0, 0};
            auto* image = cell->add<engine::Image>();
            image->picture = picture;
            image->takesHits = false;
        }
}
