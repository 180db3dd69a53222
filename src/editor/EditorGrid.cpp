// Laying the cell tiles over the editor board.
#include "editor/EditorGrid.h"

#include "editor/LevelEditor.h"
#include "engine/render/Sprite.h"

// Finds the controller once; onFrame then compares its size with the one last drawn.
void EditorGrid::onCreated() {
    if (engine::SceneObject* canvas = engine::Engine::current().find("Canvas")) editor_ = canvas->get<LevelEditor>();
}

void EditorGrid::onFrame() {
    const LevelEditor* editor = editor_.get();
    // Both remembered sizes start at 0, so the first frame with a controller draws the tiles
    // without a special case.
    if (editor && (editor->gridSizeX != columns_ || editor->gridSizeY != rows_)) rebuild(*editor);
}

void EditorGrid::rebuild(const LevelEditor& editor) {
    auto& e = engine::Engine::current();
    // Children go from the last to the first and at once; the loop relies on the count falling
    // with each removal.
    engine::SceneObject* board = sceneObject();
    while (board->childCount() > 0) e.destroyNow(board->child(board->childCount() - 1));
    // Remembered before the size check, so a size that cannot be drawn is not tried again every
    // frame.
    columns_ = editor.gridSizeX;
    rows_ = editor.gridSizeY;
    if (columns_ <= 0 || rows_ <= 0) return;
    const float w = editor.frameWidth / float(columns_), h = editor.frameHeight / float(rows_);
    const engine::Vec3 origin = board->worldPosition();
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y) {
            engine::SceneObject* cell = e.create("cell", board);
            auto* sprite = cell->add<engine::Sprite>();
            sprite->picture = picture;
            const engine::Rect unscaled = sprite->renderedBounds();
            // The new tile's drawn size gives the factor: a tile drawn 0.5 wide for a cell 2 wide
            // gets scale 4. An empty picture keeps its scale.
            if (unscaled.w > 0 && unscaled.h > 0) cell->setLocalScale({w / unscaled.w, h / unscaled.h, 1});
            cell->setWorldPosition(origin + engine::Vec3{x * w, y * h, 0});
        }
}
