// The game's occupancy grid: the pure grid sized from the level being played, with log lines for oddities.
#include "core/TavrelData.h"

#include <string>

#include "core/GameData.h"
#include "engine/runtime/Log.h"

// Holds one shared occupancy grid, made by the first getInstance() and freed by destroyInstance().
// resetBlocks() takes its size from GameData, so the board size has to be stored there first;
// setBlockState() then writes a block's cells into it.
std::unique_ptr<TavrelData> TavrelData::instance;

TavrelData& TavrelData::getInstance() {
    if (!instance) instance = std::make_unique<TavrelData>();
    return *instance;
}

// References taken from getInstance() dangle after this; the next call there makes a new grid.
void TavrelData::destroyInstance() { instance.reset(); }

void TavrelData::resetBlocks() {
    const auto& g = GameData::getInstance();
    if (!blockState.reset(g.blockSizex, g.blockSizey))
        engine::log::warn("board size " + std::to_string(g.blockSizex) + " x " + std::to_string(g.blockSizey) + " is outside 0.." +
                          std::to_string(puzzle::kMaxSide) + "; the grid is clamped");
}

void TavrelData::setBlockState(int blockType, int tx, int ty, int state) {
    // setBlock() returns how many of the block's cells fell outside the grid; 0 logs nothing.
    if (const int skipped = blockState.setBlock(blockType, tx, ty, state); skipped > 0)
        engine::log::warn("block of type " + std::to_string(blockType) + " at (" + std::to_string(tx) + ", " + std::to_string(ty) +
                          "): " + std::to_string(skipped) + " of its cells lie outside the " + std::to_string(width()) + " by " +
                          std::to_string(height()) + " board and are skipped");
}
