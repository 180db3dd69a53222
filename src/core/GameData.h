// The game state of the whole run: chosen level, saved progress, sound settings, hints, lock, board geometry.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/runtime/Object.h"

#include "core/GameScreen.h"

// One object for the run, reached through getInstance(); other classes read and write its fields directly.
class GameData {
public:
    using json = nlohmann::json;

    int nLink = 0;                              // not used
    int levelPassed = 0;                        // never assigned; read by the level menu's continue
    int cLevel = 0;                             // index of the current level inside the difficulty (level number - 1)
    int bestScore = 0;                          // completed levels over all difficulties
    int isSoundOn = 0;                          // 1: music muted (preference "sound")
    int isSfxOn = 0;                            // 1: sound effects muted (preference "sfx")
    static bool isTrial;                        // not used
    static std::string lastWindow;              // not used
    int currentScene = 0;                       // 0 main menu, 1 level menu, 2 game
    int tipRemain = 0;                          // hints left (preference "tipRemain")
    engine::Handle<GameScreen> main;            // the game screen, none once its scene is gone
    static std::array<int, 5> totalLevel;       // levels per difficulty; its size is the number of difficulties
    std::vector<std::vector<int>> levelStates;  // [difficulty][level]: 1 completed
    static int difficulty;                      // 0 easy .. 4 expert
    int mode = 0;                               // never assigned
    bool isTesting = false;                     // a level from the editor is being played
    json testData;                              // the record under test
    std::vector<int> levelPass;                 // per difficulty: highest completed level number, 0 if none
    bool isWin = false;
    bool isOver = false;              // cleared, never set
    bool isLock = false;              // the one input lock of the game
    std::string tickStartTime = "0";  // copy of the preference "tipStart"
    std::vector<int> lvStar;          // not used
    bool isfail = false;              // cleared, not used otherwise
    json levelData;                   // the current level record
    int gridSizeX = 10;
    int gridSizeY = 10;
    engine::Vec2 cheesBoardSize;                  // not used
    std::vector<engine::Vec3> cheesBoardCorners;  // not used
    float frameWidth = 0;                         // not used
    float frameHeight = 0;                        // not used
    int blockSizex = 6;                           // board width in cells of the level being played
    int blockSizey = 6;                           // board height in cells
    float tileWidth = 0;                          // side of one cell in world units
    engine::Vec3 startPos;                        // world position of the lower-left corner of cell (0, 0)
    engine::Vec3 exitPos;                         // exit cell (x, y, 0) in cells
    engine::Vec3 cameraOffset;                    // world position of the board's centre
    std::array<engine::Color, 13> colors;         // a fixed palette, not read
    json levelInfo;                               // the record's "s" value, not interpreted
    std::vector<std::vector<int>> gridStates;     // made empty per level, not used otherwise
    std::vector<std::vector<json>> gridInfo;      // made empty per level, not used otherwise
    int nCorrect = 0;                             // not used
    int coin = 0;                                 // not used
    static bool isAds;                            // not used

    GameData();

    // The instance, created on first use.
    static GameData& getInstance();
    // Drops the instance so the next getInstance starts a fresh run (tests).
    static void destroyInstance();

    // Always 0, whatever the device language.
    int GetSystemLaguage() const { return 0; }
    // Clears the per-level flags and loads the current record's board size.
    void resetData();
    // The number of levels marked exactly 1 in levelStates, over every difficulty and every level below its total.
    int completedLevels() const;
    // Element no of "levels" in element 1 of levelData, as text; "" when there is none.
    std::string getLevel(int no) const;
    // The board cell whose lower-left corner lies nearest a world position (exact halves to the even cell).
    void cellAt(const engine::Vec3& world, int& cellX, int& cellY) const;

private:
    static std::unique_ptr<GameData> instance;
};
