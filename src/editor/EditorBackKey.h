// The back key in the level editor: from the test view back to editing, from editing back to the main menu.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

// On the editor's "Canvas", beside the LevelEditor it asks.
class EditorBackKey : public engine::ComponentOf<EditorBackKey> {
public:
    static constexpr const char* kTypeName = "EditorBackKey";

    std::string mainMenuScene = "tavrel/GameLevel/MainMenu";  // where editing goes back to (scene setting)

    void onFrame() override;
};
