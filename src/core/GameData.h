// The game state of the whole run: chosen level, saved progress, sound settings, hints, lock, board geometry.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/runtime/Object.h"

#include "core/GameScreen.h"

class Progress;

// The game state of one run, a member of the run (core/GameRun.h) reached through getInstance(); other classes read
// and write its fields directly. Fields marked "kept" are named by the game's design but read by nothing.
class GameData {
public:
    using json = nlohmann::json;

    int nLink = 0;                                      // kept
    int levelPassed = 0;                                // never assigned; read by the level menu's continue
    int cLevel = 0;                                     // index of the current level inside the difficulty (level number - 1)
    int bestScore = 0;                                  // completed levels over all difficulties
    int isSoundOn = 0;                                  // 1: music muted (preference "sound")
    int isSfxOn = 0;                                    // 1: sound effects muted (preference "sfx")
    bool isTrial = false;                               // kept
    std::string lastWindow;                             // kept
    int currentScene = 0;                               // 0 main menu, 1 level menu, 2 game
    int tipRemain = 0;                                  // hints left (preference "tipRemain")
    engine::Handle<GameScreen> main;                    // the game screen, none once its scene is gone
    std::array<int, 5> totalLevel{60, 60, 60, 60, 60};  // levels per difficulty; its size is the number of difficulties
    std::vector<std::vector<int>> levelStates;          // [difficulty][level]: 1 completed
    int difficulty = 0;                                 // 0 easy .. 4 expert
    int mode = 0;                                       // never assigned
    bool isTesting = false;                             // a level from the editor is being played
    json testData;                                      // the record under test
    std::vector<int> levelPass;                         // per difficulty: highest completed level number, 0 if none
    bool isWin = false;
    bool isOver = false;              // cleared, never set
    bool isLock = false;              // the one input lock of the game
    std::string tickStartTime = "0";  // copy of the preference "tipStart"
    std::vector<int> lvStar;          // kept
    bool isfail = false;              // cleared, not used otherwise
    json levelData;                   // the current level record
    int gridSizeX = 10;
    int gridSizeY = 10;
    engine::Vec2 cheesBoardSize;                  // kept
    std::vector<engine::Vec3> cheesBoardCorners;  // kept
    float frameWidth = 0;                         // kept
    float frameHeight = 0;                        // kept
    int blockSizex = 6;                           // board width in cells of the level being played
    int blockSizey = 6;                           // board height in cells
    // The board's geometry in the units of the grid container, the blocks' parent (which keeps it whatever the
    // window's shape lays the board out at).
    float tileWidth = 0;                       // side of one cell
    engine::Vec3 startPos;                     // lower-left corner of cell (0, 0)
    engine::Vec3 exitPos;                      // exit cell (x, y, 0) in cells
    engine::Vec3 cameraOffset;                 // the board's centre
    std::array<engine::Color, 13> colors;      // a fixed palette, kept
    json levelInfo;                            // the record's "s" value, not interpreted
    std::vector<std::vector<int>> gridStates;  // made empty per level, not used otherwise
    std::vector<std::vector<json>> gridInfo;   // made empty per level, not used otherwise
    int nCorrect = 0;                          // kept
    int coin = 0;                              // kept
    bool isAds = false;                        // kept

    // The state of a run whose saved progress is read through progress.
    explicit GameData(const Progress& progress);

    // The current run's state (GameRun::current().data).
    static GameData& getInstance();

    // The id of the first of the system's preferred languages that the game has; 0 (English) when it has none.
    int GetSystemLaguage() const;
    // Clears the per-level flags and loads the current record's board size.
    void resetData();
    // The number of levels marked exactly 1 in levelStates, over every difficulty and every level below its total.
    int completedLevels() const;
    // Element no of "levels" in element 1 of levelData, as text; "" when there is none.
    std::string getLevel(int no) const;
    // The board cell whose lower-left corner lies nearest a world position (exact halves to the even cell).
    void cellAt(const engine::Vec3& onBoard, int& cellX, int& cellY) const;

private:
    const Progress& progress_;
};
