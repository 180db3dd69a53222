// The game state: construction, per-level reset and record lookup.
#include "core/GameData.h"

#include <cmath>

#include "core/Datas.h"
#include "core/Progress.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "puzzle/record_numbers.h"
#include "services/Localization.h"

// Holds the run's shared state, loads the chosen level into it and answers questions about it.
// resetData reads cLevel and difficulty, so both must be set before it is called; it leaves alone
// the board geometry that cellAt relies on. The progress object is kept by reference and must
// outlive this state.
GameData::GameData(const Progress& progress)
    : colors{{{0, 0, 0, 0},
              {1, 0, 0, 1},
              {0, 0, 1, 1},
              {1, 0, 1, 1},
              {0, 1, 1, 1},
              {0, 1, 0, 1},
              {1, 235 / 255.f, 4 / 255.f, 1},
              {0.5f, 0.5f, 0.5f, 1},
              {0.8f, 0.8f, 0.8f, 1},
              {0, 0, 0, 1},
              {252 / 255.f, 157 / 255.f, 154 / 255.f, 1},
              {249 / 255.f, 205 / 255.f, 173 / 255.f, 1},
              {200 / 255.f, 200 / 255.f, 169 / 255.f, 1}}},
      progress_(progress) {}

void GameData::resetData() {
    isLock = isWin = isOver = isfail = false;
    tickStartTime = progress_.hintStart();
    Datas catalogue(difficulty);
    levelData = catalogue.recordAt(catalogue.getData("tavrel"), cLevel);
    levelInfo = levelData.contains("s") ? levelData["s"] : json();
    gridSizeX = puzzle::readInt(levelData, "w");  // a checked record: 1..kMaxSide, or 0 for an empty one
    gridSizeY = puzzle::readInt(levelData, "h");
    // Both grids are indexed [x][y], one inner list per column, and an empty record leaves them
    // with no columns.
    gridStates.assign(gridSizeX, std::vector<int>(gridSizeY, 0));
    gridInfo.assign(gridSizeX, std::vector<json>(gridSizeY));
}

std::string GameData::getLevel(int no) const {
    if (!levelData.is_array() || levelData.size() < 2) return "";
    const json& levels = levelData[1].is_object() && levelData[1].contains("levels") ? levelData[1]["levels"] : json();
    if (!levels.is_array() || no < 0 || size_t(no) >= levels.size()) return "";
    // A string entry comes back without quotes, any other value as its JSON text.
    return levels[no].is_string() ? levels[no].get<std::string>() : levels[no].dump();
}

int GameData::completedLevels() const {
    int n = 0;
    // Each loop has two bounds because the states may hold fewer or more entries than the totals;
    // entries beyond a total are not counted.
    for (size_t d = 0; d < levelStates.size() && d < totalLevel.size(); ++d)
        for (int l = 0; l < totalLevel[d] && size_t(l) < levelStates[d].size(); ++l) n += levelStates[d][l] == 1;
    return n;
}

void GameData::cellAt(const engine::Vec3& onBoard, int& cellX, int& cellY) const {
    // With startPos.x 1 and tileWidth 2, x 6 is 2.5 cells and gives 2, while x 8 is 3.5 cells and
    // gives 4. tileWidth starts at 0, so the geometry must be set first.
    cellX = static_cast<int>(std::nearbyint((onBoard.x - startPos.x) / tileWidth));
    cellY = static_cast<int>(std::nearbyint((onBoard.y - startPos.y) / tileWidth));
}

int GameData::GetSystemLaguage() const {
    const Localization* texts = Localization::Instance();
    if (!texts) return 0;
    // The system's order decides, and id 0 counts as a match, hence the test for 0 or more.
    for (const std::string& code : engine::platform::preferredLanguages())
        if (const int id = texts->LanguageOf(code); id >= 0) return id;
    return 0;
}
