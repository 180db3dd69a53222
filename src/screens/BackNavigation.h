// Answers the "exit" message that the audio host sends to "PanelFade" when the back key goes down while the
// main menu's scene set is loaded: back one screen, or out of the game from the main menu.
#pragma once

#include "engine/runtime/Engine.h"

class BackNavigation : public engine::ComponentOf<BackNavigation> {
public:
    static constexpr const char* kTypeName = "BackNavigation";
    // The game screen goes back to the level list, the level list to the main menu; the main menu quits.
    // Ignored while the input lock is held (a slide or a panel is under way).
    void exit();
};
