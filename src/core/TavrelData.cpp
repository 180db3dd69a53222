// Occupancy grid: marking blocks and the range queries that are the game's whole collision logic.
#include "core/TavrelData.h"

#include <string>

#include "core/GameData.h"
#include "core/RecordNumbers.h"
#include "engine/core/Log.h"

std::unique_ptr<TavrelData> TavrelData::instance;

namespace {
// Axis and length of the sliding block types; false for any other type.
struct Axis {
    bool horizontal;
    int length;
};
bool axisOf(int type, Axis& axis) {
    switch (type) {
        case 1:
        case 2: axis = {true, 2}; return true;
        case 4: axis = {true, 3}; return true;
        case 3: axis = {false, 2}; return true;
        case 5: axis = {false, 3}; return true;
        default: return false;
    }
}
}  // namespace

TavrelData& TavrelData::getInstance() {
    if (!instance) instance = std::make_unique<TavrelData>();
    return *instance;
}

void TavrelData::destroyInstance() { instance.reset(); }

void TavrelData::resetBlocks() {
    const auto& g = GameData::getInstance();
    blockState.assign(record::gridSide(g.blockSizex), std::vector<int>(record::gridSide(g.blockSizey), 0));
}

bool TavrelData::occupied(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height() && blockState[x][y] == 1; }

void TavrelData::setBlockState(int blockType, int tx, int ty, int state) {
    Axis axis{true, 1};
    const bool sliding = axisOf(blockType, axis);
    const int cells = sliding ? axis.length : 1;
    for (int i = 0; i < cells; ++i) {
        const int x = tx + (axis.horizontal ? i : 0), y = ty + (axis.horizontal ? 0 : i);
        if (x < 0 || y < 0 || x >= width() || y >= height()) {
            engine::log::warn("block of type " + std::to_string(blockType) + " at (" + std::to_string(tx) + ", " + std::to_string(ty) +
                              "): cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " + std::to_string(width()) +
                              " by " + std::to_string(height()) + " board and is skipped");
            continue;
        }
        blockState[x][y] = state;
    }
}

int TavrelData::getleft(int type, int tx, int ty) const {
    Axis axis{};
    if (!axisOf(type, axis)) return 0;
    if (axis.horizontal) {
        if (tx < 0) return 0;
        int x = tx;
        while (x > 0 && !occupied(x - 1, ty)) --x;
        return x;
    }
    if (ty < 0) return 0;
    int y = ty;
    while (y > 0 && !occupied(tx, y - 1)) --y;
    return y;
}

int TavrelData::getright(int type, int tx, int ty) const {
    Axis axis{};
    if (!axisOf(type, axis)) return 0;
    const auto& g = GameData::getInstance();
    const int last = (axis.horizontal ? g.blockSizex : g.blockSizey) - axis.length;
    int p = axis.horizontal ? tx : ty;
    if (p > last) return 0;
    for (;; ++p) {
        if (p >= last) return p;
        if (axis.horizontal ? occupied(p + axis.length, ty) : occupied(tx, p + axis.length)) return p;
    }
}
