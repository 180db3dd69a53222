// Where a block can slide along its lane: a table by position and lane pattern, and the start block's way out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace puzzle::search {

// Cells of the exit row the start block sweeps going from column p0 to column goal (its own cells left out), as
// bits x of the row.
inline std::uint32_t exitPathBits(int p0, int goal) {
    if (goal > p0) {
        return ((std::uint32_t{1} << (goal - p0)) - 1) << (p0 + 2);
    }
    return ((std::uint32_t{1} << (p0 - goal)) - 1) << goal;
}

// Where a block of `len` cells (2 or 3) in a lane of `laneLen` cells (at most kMaxLane, at most 9) can slide to:
// entry [p << kMaxLane | lane] is the set of positions (bit q) reachable from position p when the lane's occupied
// cells are the bits of `lane` (the block's own among them). One table per lane limit, built on first use.
template <int kMaxLane>
const std::uint8_t* laneMoveTable(int len, int laneLen) {
    static_assert(kMaxLane <= 9, "positions 0 .. kMaxLane - 2 must fit a byte");
    static constexpr int kLens = 2, kLanes = kMaxLane + 1, kPositions = kMaxLane, kPatterns = 1 << kMaxLane;
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(static_cast<std::size_t>(kLens * kLanes * kPositions * kPatterns), 0);
        for (int l = 2; l < 2 + kLens; ++l) {
            for (int n = l; n < kLanes; ++n) {
                for (int p = 0; p + l <= n; ++p) {
                    const unsigned own = ((1u << l) - 1) << p;
                    for (unsigned lane = 0; lane < (1u << n); ++lane) {
                        const unsigned others = lane & ~own;
                        unsigned m = 0;
                        for (int q = p - 1; q >= 0 && !((others >> q) & 1u); --q) {
                            m |= 1u << q;
                        }
                        for (int q = p + 1; q + l <= n && !((others >> (q + l - 1)) & 1u); ++q) {
                            m |= 1u << q;
                        }
                        t[static_cast<std::size_t>((((l - 2) * kLanes + n) * kPositions + p) * kPatterns) + lane] =
                            static_cast<std::uint8_t>(m);
                    }
                }
            }
        }
        return t;
    }();
    return table.data() + static_cast<std::size_t>(((len - 2) * kLanes + laneLen) * kPositions * kPatterns);
}

}  // namespace puzzle::search
