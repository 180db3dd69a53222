// The test cube's restart and win light.
#include "editor/TestGame.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/tavrel.h"
#include "editor/TestBoard.h"
#include "engine/math/Random.h"

void TestGame::onCreated() { GameManager::getInstance().init(); }

// The input lock and the light are reset before the board is looked up, so they change even when
// there is no holder to rebuild.
void TestGame::onPress(const engine::PointerEvent&) {
    auto& g = GameData::getInstance();
    g.isLock = false;
    paint(*sceneObject(), kPlayingColour);
    tavrel* board = testBoard();
    if (!board) return;
    board->clear(false);
    g.difficulty = 0;
    const int levels = g.totalLevel[0];
    // With no easy levels the index is 0 and no random number is drawn.
    g.cLevel = levels > 0 ? int(engine::random::below(random_, size_t(levels))) : 0;
    board->init();
}

void TestGame::win() {
    paint(*sceneObject(), kWonColour);
    GameData::getInstance().isWin = true;
}
