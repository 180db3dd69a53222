// The back key in the level editor: from the test view back to editing, from editing back to the main menu. The
// audio host passes the key on through the screen changes; an editor started alone, with no audio host, reads it.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

// On the editor's "Canvas", beside the LevelEditor it asks.
class EditorBackKey : public engine::ComponentOf<EditorBackKey> {
public:
    static constexpr const char* kTypeName = "EditorBackKey";

    std::string mainMenuScene = "tavrel/GameLevel/MainMenu";  // where editing goes back to (scene setting)

    // The editor is the screen shown, and its back is this behaviour's.
    void onFirstFrame() override;
    void onFrame() override;

private:
    void back();
};
