// The cell lines of the editor board: one tile per cell of the editor's current size, redrawn when it changes.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

class LevelEditor;

// On the board sprite "editorBoard"; the tiles are its children, cell (x, y) at x, y cells from its lower-left
// corner.
class EditorGrid : public engine::ComponentOf<EditorGrid> {
public:
    static constexpr const char* kTypeName = "EditorGrid";

    std::string picture = "art/cell";  // the tile of one cell (scene setting)

    void onCreated() override;
    void onFrame() override;

private:
    void rebuild(const LevelEditor& editor);
    engine::Handle<LevelEditor> editor_;
    int columns_ = 0, rows_ = 0;
};
