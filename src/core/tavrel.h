// The board holder: builds the current level's board on screen (blocks scaled to whole cells, the exit
// marker, the occupancy grid) and tears it down again.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Datas.h"
#include "core/LevelEntity.h"
#include "engine/runtime/Engine.h"

class tavrel : public engine::ComponentOf<tavrel> {
public:
    static constexpr const char* kTypeName = "tavrel";

    nlohmann::json levelData;                           // the record being built
    std::array<int, 5> myGridWidth{2, 2, 1, 3, 1};      // width in cells of block types 1 to 5
    engine::Handle<engine::SceneObject> gridContainer;  // holds the blocks and the exit marker of the board
    engine::Handle<engine::SceneObject> blockframe;     // the frame the board is fitted to

    void onCreated() override;
    // Removes every child of this object (at the end of the frame) and builds the board at the end of the frame.
    void init();
    // Removes the board at once, and drops a build not yet made; with restart, builds it again.
    void clear(bool restart);
    // The build, at the end of the frame in which it was requested.
    engine::Routine initGame();

    // The blocks and exit of levelData (or of the editor's record under test) as a puzzle; stores the
    // board size and the exit in GameData. levelNo is not used.
    LevelEntity getPuzzle(int levelNo);
    // The board holder on the scene object "tavrel", or nullptr.
    static tavrel* inScene();
    // The block object of record index i on the board built last; nullptr once it is gone.
    engine::SceneObject* blockAt(int index) const;

private:
    bool measureFrame();
    // The record of the board to build: the catalogue's line of the current level, or the board of the run's daily,
    // further or coded board.
    nlohmann::json boardRecord(const Datas& catalogue, const std::vector<std::string>& lines) const;
    // Removes the board's container and any other "gridContainer" under the holder, at once.
    void removeContainers(engine::SceneObject* holder);
    // The block object of a piece, placed at its cell; nullptr when its template is missing.
    engine::SceneObject* placeBlock(const Piece& piece, size_t index, float& divisor);
    // Starts the run's board in play of the record being built (or goes on with the board kept for it).
    void startPlay();
    void placeExit(float divisor);

    std::vector<engine::Handle<engine::SceneObject>> blocks_;  // by record index
};
