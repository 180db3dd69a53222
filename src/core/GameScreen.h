// What the board needs of the game screen: the win, and a refresh of its labels. The screen registers
// itself in GameData::main.
#pragma once

#include "engine/runtime/Component.h"

class GameScreen : public engine::Behaviour {
public:
    // The start block has left the board.
    virtual void gameWin() = 0;
    // Rewrites the screen's labels from the game state (hints left, level number).
    virtual void refreshView() = 0;
    // Shows the game screen's shop.
    virtual void openShop() = 0;
};
