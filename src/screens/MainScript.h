// The game screen: places its panel, starts the board, keeps its labels up to date, retries, leads back,
// and records a won level.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "core/GameRun.h"
#include "core/GameScreen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "screens/ScreenFade.h"

class WinPanel;

class MainScript : public engine::ComponentOf<MainScript, GameScreen>, public FadeFamily<MainScript> {
public:
    static constexpr const char* kTypeName = "MainScript";
    static constexpr ScreenChanges::Screen kScreen = ScreenChanges::Screen::Game;

    int timeCount = 120;                                // seconds on the countdown; nothing changes it
    engine::Handle<engine::SceneObject> all_level;      // the level-list panel, or none
    engine::Handle<engine::SceneObject> all_game;       // the game panel
    engine::Handle<engine::SceneObject> panelWin;       // the level-complete panel (scene setting)
    engine::Handle<engine::SceneObject> panelBuyCoinC;  // the game screen's shop panel (scene setting)
    engine::Handle<WinPanel> winpanel;                  // set by gameWin
    engine::Handle<engine::Image> mask;                 // the fade mask (scene setting)

    void onFirstFrame() override;
    // Starts playing the current level.
    void init();
    // Rewrites the hint count, the level number and the instructions.
    void refreshView() override;
    // Shows the shop (panelBuyCoinC).
    void openShop() override;
    // Restarts the current level from its record (a board kept for resuming it is dropped); refused while the
    // input lock is held.
    void OnRetryClick();
    // The navigation buttons, told apart by name: "btnMain" fades to the main menu, "btnMenu" to the level menu.
    void buttonHandler(engine::SceneObject* control);
    // Back to the level list: the game-to-levels slide (refused while the input lock is held), or a switch to
    // the level menu scene when no level list is loaded beside the game.
    void loadLevelScene();
    // The same whatever holds the lock (the back key, after the panels over the board have closed): the effects stop
    // and the board is left, even mid-exit of a won level, whose win is already kept. A daily or coded board goes back
    // to the main menu instead.
    void leaveForLevels();
    // Back to the main menu from a board it started (a daily or coded board): the game-to-main slide, or a
    // switch to the main menu scene when it is not loaded beside the game.
    void leaveForMain();
    // The caption's two parts: the difficulty and the level number, "DAILY" and the date, or the kind of board.
    static std::pair<std::string, std::string> caption();
    // Straight to the main menu.
    void loadMainScene();
    // The start block has left the board: sound, panel with the moves against par, progress, best result, score.
    void gameWin() override;
    // Star count for an elapsed time in seconds: 3 up to 10 s, 2 up to 15, 1 up to 30, else 0.
    static int starsForTime(int elapsedSeconds);

    // Publishes the level, the lock, the win, the progress, and the moves, par and undo depth of the board in
    // play for the exit dump, read when it is written; beside them the move a hint shows on the board, or null.
    static void publishState();
    // The board in play as the dump names it: its kind ("level", "daily", "code", "more"), its code, and the date of a
    // daily board or the place of a further one.
    static nlohmann::json boardState(const PlayedBoard& played);
    // The anchor cell [x, y] of each block of the board in play, in record order; null for a block taken off.
    static nlohmann::json cellsState(const std::vector<puzzle::BlockCell>& cells);
};
