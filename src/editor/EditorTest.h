// The editor's test view: each time it is shown, the board is built again from the record the editor stored.
#pragma once

#include "engine/runtime/Engine.h"

// On the test view's group object; plays GameData::testData with the game's own board ("tavrel") and blocks.
class EditorTest : public engine::ComponentOf<EditorTest> {
public:
    static constexpr const char* kTypeName = "EditorTest";

    // Unlocks input, removes the current test board at once and builds the record under test at the end of the
    // frame.
    void onEnabled() override;
    // Colours its own picture red and marks the level won.
    void win();
};
