// Draws one engraved cell tile per board cell on the board's tray, following the size of the level played.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

class BoardCells : public engine::ComponentOf<BoardCells> {
public:
    static constexpr const char* kTypeName = "BoardCells";

    std::string picture = "art/cell";  // the tile of one cell (scene setting)

    void onFrame() override;

private:
    void rebuild(int columns, int rows);
    int columns_ = 0, rows_ = 0;
};
