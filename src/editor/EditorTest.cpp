// Building the record under test in the editor's test view.
#include "editor/EditorTest.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/tavrel.h"
#include "editor/TestBoard.h"

// Runs while LevelEditor::play is still switching views, before play stores testData, so the
// record must not be read until the end of the frame. The old board is cleared before init asks
// for the new one.
void EditorTest::onEnabled() {
    GameManager::getInstance().init();
    auto& g = GameData::getInstance();
    g.isLock = false;
    tavrel* board = testBoard();
    if (!board) return;
    board->clear(false);
    g.isTesting = true;
    board->init();
}

void EditorTest::win() {
    paint(*sceneObject(), kWonColour);
    // LevelEditor publishes this flag as "won".
    GameData::getInstance().isWin = true;
}
