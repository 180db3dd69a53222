// The exit drawn beside the editor board: where the record's exit is, one column right of the board in the start
// block's row, while the board is a level.
#pragma once

#include "engine/runtime/Engine.h"

class LevelEditor;

// On a picture object of the editing view; it takes no pointer hits. Follows LevelEditor::tempLevel: shown at its
// exit cell, one cell in size, and hidden while there is no valid record.
class ExitMark : public engine::ComponentOf<ExitMark> {
public:
    static constexpr const char* kTypeName = "ExitMark";

    void onCreated() override;
    void onFrame() override;

private:
    engine::Handle<LevelEditor> editor_;
};
