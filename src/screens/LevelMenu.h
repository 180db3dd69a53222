// The level menu: the difficulty choice, the grid of level buttons with their locks and tints, continue,
// back, and the slides to the game screen and the main menu.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "screens/ScreenFade.h"

class LevelMenu : public engine::ComponentOf<LevelMenu>, public FadeFamily<LevelMenu> {
public:
    static constexpr const char* kTypeName = "LevelMenu";
    static constexpr ScreenChanges::Screen kScreen = ScreenChanges::Screen::LevelList;

    engine::Handle<engine::SceneObject> listItemg;            // not used
    engine::Handle<engine::SceneObject> mainContainer;        // "mainContainer", which holds the level grid
    std::vector<engine::Handle<engine::SceneObject>> groups;  // made empty at start; not read
    engine::Handle<engine::SceneObject> btnParent;            // the parent of the level buttons
    engine::Handle<engine::SceneObject> all_mainMenu;         // "all_mainMenu", or none
    engine::Handle<engine::SceneObject> all_level;            // "all_level"
    engine::Handle<engine::SceneObject> all_game;             // "all_game", or none
    engine::Handle<engine::SceneObject> difficultPanel;       // the difficulty panel "middle"
    engine::Handle<engine::SceneObject> controlbar;           // "controlbar"; no further use
    engine::Handle<engine::SceneObject> btnDiff;              // "btnDiff"; no further use
    engine::Vec3 middlestart;                                 // the difficulty panel's world position when enabled
    bool isMoving = false;                                    // set by move
    engine::Handle<engine::SceneObject> levelButton;          // the level button template (scene setting)
    engine::Handle<engine::SceneObject> dot;                  // page dot template (scene setting); the grid has one page
    int page = 0;
    int pages = 1;
    int perpage = 8;                                               // scene setting
    std::vector<engine::Handle<engine::SceneObject>> gContainer;   // page containers; one page, so none
    std::vector<engine::Handle<engine::SceneObject>> pageDots;     // page dots; none
    engine::Handle<engine::Image> mask;                            // the fade mask (scene setting)
    std::vector<engine::Handle<engine::SceneObject>> buttonArray;  // the level buttons; entry i is level i + 1
    bool enableLock = false;                                       // scene setting: levels beyond the first unsolved one are locked
    bool islock = false;                                           // blocks the back button while set; nothing sets it
    bool canmove = true;                                           // move acts only while it is true

    void onEnabled() override;
    void onFirstFrame() override;

    // Re-applies locks, visibility and tints of the level buttons for the current difficulty; clears the
    // input lock (through the per-level reset).
    void refreshView();
    // Shifts every child of the level grid's container sideways by dis.
    void move(float dis);

    // A difficulty button ("btneasy" .. "btnexpert"): sets the difficulty and slides the difficulty panel away.
    void selectDifficulty(engine::SceneObject* g);
    // Brings the difficulty panel back.
    void chooseDiff();
    // Before the main menu slides over: the difficulty panel up at once, the lock released.
    void refreshLevel();
    // A level button: opens its level with the levels-to-game slide unless it is locked.
    void clickLevel(engine::SceneObject* tbtn);
    // Opens the first unsolved level of the difficulty (the last one when all are solved): the continue slide.
    void continueLevel();
    // The "more" button: the next further board of the difficulty, past its catalogue.
    void playMore();
    // The further boards won of the difficulty's, on the "more" button.
    void showMoreCount();
    // Back to the main menu: the levels-to-main slide, or a fade when no main menu is loaded beside.
    void backMain();
    void loadGameScene();
    void loadMainScene();
    // The level continue opens: the first level of the difficulty not yet solved, else the last.
    static int continueIndex();
    // The name of difficulty d's button, which is also the key of its localized name ("btneasy" .. "btnexpert").
    static const char* difficultyKey(int d);

private:
    // The levels-to-game slide for the board the run plays next; the board is built when it ends.
    void slideToGame();
    engine::Routine waitaframe();
    void initLevels();
    void initView();
    // Each difficulty's button on the chooser says how many of its levels are solved ("12/60").
    void showPackProgress();
    // The game screen on the parent of "all_game" (looked up anew), or none.
    class MainScript* gameScreen();
};
