// Stars against par and the best result of each level.
#include "core/BestMoves.h"

#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"

namespace best {
namespace {
constexpr int kMostMoves = 1000000;  // as the kept board: beyond this an entry is damaged, not played
}

int starsFor(int moves, int par) {
    if (par <= 0 || moves < 1) return 0;
    if (moves <= par) return 3;
    if (moves <= par + std::max(2, (par + 3) / 4)) return 2;
    return 1;
}

std::string key(int d, int l) { return "bestMoves_" + std::to_string(d) + "_" + std::to_string(l); }

int movesOf(int d, int l) {
    auto& prefs = engine::PrefStore::instance();
    const std::string k = key(d, l);
    if (!prefs.contains(k)) return 0;
    const int moves = prefs.readInt(k, 0);
    if (moves >= 1 && moves <= kMostMoves) return moves;
    engine::log::warn("best: \"" + k + "\" holds no move count (" + std::to_string(moves) + "); it is dropped");
    prefs.erase(k);
    return 0;
}

bool record(int d, int l, int moves) {
    if (moves < 1) return false;
    const int before = movesOf(d, l);
    if (before != 0 && before <= moves) return false;
    engine::PrefStore::instance().writeInt(key(d, l), moves);
    return true;
}

}  // namespace best
