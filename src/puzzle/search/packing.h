// How the solver packs a position into a key: bits per block, the key slot of each block, the most neighbours.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "puzzle/board.h"

namespace puzzle::search {

inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Bits per packed position: enough for 0..maxPos with the all-ones value left unused (it marks empty slots).
inline int fieldBits(const Board& b) {
    int maxPos = 0;
    for (const Block& bl : b.blocks) {
        maxPos = std::max(maxPos, (bl.horizontal() ? b.w : b.h) - bl.length());
    }
    return std::bit_width(static_cast<unsigned>(maxPos + 1));
}

// Key slot of each block: horizontal blocks first, then vertical ones, each group in board order. The start block
// (a horizontal block, index 0) is always slot 0. Every state space uses this order, so their key orders agree.
inline std::vector<int> slotOrder(const Board& b) {
    std::vector<int> slot(b.blocks.size());
    int next = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < b.blocks.size(); ++i) {
            if (b.blocks[i].horizontal() == (pass == 0)) {
                slot[i] = next++;
            }
        }
    }
    return slot;
}

// Most positions one position has as neighbours: every block at every other position of its lane.
inline std::size_t maxDegreeOf(const Board& b) {
    std::size_t d = 0;
    for (const Block& bl : b.blocks) {
        d += static_cast<std::size_t>((bl.horizontal() ? b.w : b.h) - bl.length());
    }
    return d;
}

// The siblings of a node stored after it, as its expansion needs them: keep[slot] has bit q when moving the block
// in `slot` to q made such a sibling; `slots` has bit s when keep[s] is not empty (slots below 64 only).
struct Siblings {
    std::uint64_t slots = 0;
    const std::uint32_t* keep = nullptr;
};

}  // namespace puzzle::search
