// Internal search engine of the solver: two state spaces (64-bit mask, general grid) and one BFS engine over them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace puzzle::detail {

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
// (a horizontal block, index 0) is always slot 0. Both state spaces use this order, so their key orders agree.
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

// Cells of the exit row the start block sweeps going from column p0 to column goal (its own cells left out), as
// bits x of the row.
inline std::uint32_t exitPathBits(int p0, int goal) {
    if (goal > p0) {
        return ((std::uint32_t{1} << (goal - p0)) - 1) << (p0 + 2);
    }
    return ((std::uint32_t{1} << (p0 - goal)) - 1) << goal;
}

// Where a block of `len` cells in a lane of `laneLen` cells (at most 8) can slide to: entry [p << 8 | lane] is the
// set of positions (bit q) reachable from position p when the lane's occupied cells are the bits of `lane` (the
// block's own among them). One table for every board, built on first use.
inline const std::uint8_t* laneMoveTable(int len, int laneLen) {
    constexpr int kLens = 2, kLanes = 9, kPositions = 8, kPatterns = 256;
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(kLens * kLanes * kPositions * kPatterns, 0);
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
                        t[static_cast<std::size_t>((((l - 2) * kLanes + n) * kPositions + p) * kPatterns + lane)] =
                            static_cast<std::uint8_t>(m);
                    }
                }
            }
        }
        return t;
    }();
    return table.data() + static_cast<std::size_t>(((len - 2) * kLanes + laneLen) * kPositions * kPatterns);
}

// A position one move of the block in key slot `slot` away: the block ends at `pos`.
struct Step {
    int slot = 0;
    int pos = 0;
};

// State space of boards of at most 8 x 8 cells whose packed positions fit one 64-bit word. A position is one word
// (the block in slot s at bits [s*bits, (s+1)*bits)). Occupancy is a pair of 64-bit cell masks, row-major (cell
// (x, y) at bit y*w + x) for the horizontal blocks and column-major (bit x*h + y) for the vertical ones, so the
// lane of a block is one shift and mask; a table indexed by block, position and lane pattern gives the set of
// positions the block can slide to. The search keeps each position's occupancy beside it: a child's follows from
// its parent's with the one block that moved.
class Mask64Space {
public:
    using Key = std::uint64_t;
    static constexpr int kMaxLane = 8;

    // Cells of every block of a position, row-major and column-major.
    struct Occ {
        std::uint64_t rows = 0, cols = 0;
    };

    static bool fits(const Board& b) {
        return b.w <= kMaxLane && b.h <= kMaxLane && static_cast<int>(b.blocks.size()) * fieldBits(b) <= 64;
    }

    void init(const Board& b) {
        templ_ = b;
        n_ = static_cast<int>(b.blocks.size());
        bits_ = fieldBits(b);
        fm_ = (std::uint64_t{1} << bits_) - 1;
        goal_ = static_cast<std::uint64_t>(b.exitX - 2);
        slot_ = slotOrder(b);
        maxDegree_ = maxDegreeOf(b);
        rowLane_ = (std::uint64_t{1} << b.w) - 1;
        colLane_ = (std::uint64_t{1} << b.h) - 1;
        cm_.assign(static_cast<std::size_t>(n_) * kMaxLane * 2, 0);
        info_.assign(static_cast<std::size_t>(n_), BlockInfo{});
        nh_ = 0;
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            const int s = slot_[static_cast<std::size_t>(i)];
            const bool hor = bl.horizontal();
            nh_ += hor ? 1 : 0;
            const int laneLen = hor ? b.w : b.h;
            const int len = bl.length();
            BlockInfo& in = info_[static_cast<std::size_t>(s)];
            in.shift = s * bits_;
            in.laneShift = hor ? bl.y * b.w : bl.x * b.h;
            in.len = len;
            in.maxPos = laneLen - len;
            in.table = laneMoveTable(len, laneLen);
            in.clear = ~(fm_ << in.shift);
            for (int p = 0; p <= laneLen - len; ++p) {
                std::uint64_t rowMajor = 0, colMajor = 0;
                for (int k = 0; k < len; ++k) {
                    const int x = hor ? p + k : bl.x;
                    const int y = hor ? bl.y : p + k;
                    rowMajor |= std::uint64_t{1} << (y * b.w + x);
                    colMajor |= std::uint64_t{1} << (x * b.h + y);
                }
                cm_[static_cast<std::size_t>((s * kMaxLane + p) * 2)] = rowMajor;
                cm_[static_cast<std::size_t>((s * kMaxLane + p) * 2 + 1)] = colMajor;
            }
        }
        // Lanes as cell masks; for every slot y and move of it from `from` to `to`, the cells it swept over without
        // covering them before or after, and the other slots whose lanes cross the cells that move freed or swept.
        std::array<std::uint64_t, 64> lanesAt{};  // by row-major cell: the slots whose lanes hold it
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            for (int c = 0; c < (bl.horizontal() ? b.w : b.h); ++c) {
                lanesAt[static_cast<std::size_t>(bl.horizontal() ? bl.y * b.w + c : c * b.w + bl.x)] |=
                    std::uint64_t{1} << slot_[static_cast<std::size_t>(i)];
            }
        }
        allSlots_ = (std::uint64_t{1} << n_) - 1;  // n_ <= 32: 64 cells hold at most 32 blocks
        horSlots_ = (std::uint64_t{1} << nh_) - 1;
        std::size_t moveCount = 0;
        for (BlockInfo& in : info_) {
            in.moveBase = static_cast<std::uint32_t>(moveCount);
            moveCount += static_cast<std::size_t>((in.maxPos + 1) * (in.maxPos + 1));
        }
        moveInfo_.assign(moveCount, MoveInfo{});
        const auto cells = [&](int y, int p, int major) { return cm_[static_cast<std::size_t>((y * kMaxLane + p) * 2 + major)]; };
        for (int y = 0; y < n_; ++y) {
            const BlockInfo& in = info_[static_cast<std::size_t>(y)];
            for (int from = 0; from <= in.maxPos; ++from) {
                for (int to = 0; to <= in.maxPos; ++to) {
                    MoveInfo& mi = moveInfo_[in.moveBase + static_cast<std::size_t>(from * (in.maxPos + 1) + to)];
                    for (int p = std::min(from, to); p <= std::max(from, to); ++p) {
                        mi.gap.rows |= cells(y, p, 0);
                        mi.gap.cols |= cells(y, p, 1);
                    }
                    const std::uint64_t changed = mi.gap.rows & ~cells(y, to, 0);  // freed or swept, free now
                    mi.gap.rows &= ~(cells(y, from, 0) | cells(y, to, 0));
                    mi.gap.cols &= ~(cells(y, from, 1) | cells(y, to, 1));
                    for (std::uint64_t c = changed; c != 0; c &= c - 1) {
                        mi.crossing |= lanesAt[static_cast<std::size_t>(std::countr_zero(c))];
                    }
                    mi.crossing &= ~(std::uint64_t{1} << y);
                }
            }
        }
        path_.fill(0);
        for (int p0 = 0; p0 + 2 <= b.w; ++p0) {
            path_[static_cast<std::size_t>(p0)] = std::uint64_t{exitPathBits(p0, b.exitX - 2)} << (b.exitY * b.w);
        }
    }

    [[nodiscard]] static Key emptyKey() { return ~std::uint64_t{0}; }
    [[nodiscard]] static std::uint64_t hash(Key k) { return k * 0x9E3779B97F4A7C15ull; }
    [[nodiscard]] static bool less(Key a, Key b) { return a < b; }

    [[nodiscard]] Key encode(const Board& b) const {
        Key k = 0;
        for (int i = 0; i < n_; ++i) {
            k |= static_cast<std::uint64_t>(b.blocks[static_cast<std::size_t>(i)].pos()) << (slot_[static_cast<std::size_t>(i)] * bits_);
        }
        return k;
    }
    // Position of block i (board order) in key k.
    [[nodiscard]] int field(Key k, int i) const { return static_cast<int>((k >> (slot_[static_cast<std::size_t>(i)] * bits_)) & fm_); }
    // Position of the block in key slot `slot` in key k.
    [[nodiscard]] int slotField(Key k, int slot) const { return static_cast<int>((k >> (slot * bits_)) & fm_); }
    [[nodiscard]] bool isGoal(Key k) const { return (k & fm_) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    [[nodiscard]] const Board& templ() const { return templ_; }
    // Most children one position can have (the size expand needs in `out` and `slots`).
    [[nodiscard]] std::size_t maxDegree() const { return maxDegree_; }

    // Occupancy of position k.
    [[nodiscard]] Occ occupancy(Key k) const {
        const std::uint64_t* cm = cm_.data();
        Occ o;
        Key rest = k;
        for (int s = 0; s < n_; ++s, rest >>= bits_) {
            const std::uint64_t* m = cm + (s * kMaxLane + static_cast<int>(rest & fm_)) * 2;
            o.rows |= m[0];
            o.cols |= m[1];
        }
        return o;
    }
    // Occupancy of `child`, one move of the block in `slot` away from `parent`, whose occupancy is o.
    [[nodiscard]] Occ childOccupancy(const Occ& o, Key parent, Key child, int slot) const {
        const std::uint64_t* from = &cm_[static_cast<std::size_t>((slot * kMaxLane + slotField(parent, slot)) * 2)];
        const std::uint64_t* to = &cm_[static_cast<std::size_t>((slot * kMaxLane + slotField(child, slot)) * 2)];
        return Occ{o.rows ^ from[0] ^ to[0], o.cols ^ from[1] ^ to[1]};
    }
    // True when the start block can slide straight to its goal in `child` (occupancy o), one move of the block in
    // `slot` (not 0) away from `parent`.
    [[nodiscard]] bool childReaches(const Occ& o, Key parent, Key, int) const {
        return (o.rows & path_[static_cast<std::size_t>(parent & fm_)]) == 0;
    }

    // Writes positions one move away from k (occupancy o) to out and the key slot of the block that moved to
    // slots; returns how many. Order: by slot, then by position. With skip = -1, every such position.
    //
    // Otherwise k is a node of a breadth-first search (nodes expanded in the order they were stored, each
    // expansion storing the children given here, the children of one node stored one after the other) that its
    // parent made by moving the block in slot `skip` from position `skipFrom`, and `later` lists the siblings of
    // k stored after it. Left out are the positions the search has certainly stored already: every move but those
    // that sweep over a cell the skip block freed, or end on a cell it swept over, was open to the parent too. If
    // that move gave the parent a child before k's turn (an earlier child, or a position stored before), that
    // child was expanded before k, and the skip block's move from there made the same position (or a position
    // before it did). So only the freeing moves are left, with the moves that made later siblings.
    std::size_t expand(Key k, const Occ& o, int skip, int skipFrom, const Step* later, std::size_t laterCount, Key* out,
                       std::uint16_t* slots) const {
        std::size_t count = 0;
        if (skip < 0) {
            count = movesOf(k, o.rows, rowLane_, allSlots_ & horSlots_, out, slots, count);
            return movesOf(k, o.cols, colLane_, allSlots_ & ~horSlots_, out, slots, count);
        }
        const BlockInfo& y = info_[static_cast<std::size_t>(skip)];
        const int to = slotField(k, skip);
        const MoveInfo& mi = moveInfo_[y.moveBase + static_cast<std::size_t>(skipFrom * (y.maxPos + 1) + to)];
        const std::uint64_t* freed = &cm_[static_cast<std::size_t>((skip * kMaxLane + skipFrom) * 2)];
        // Moves of later siblings: by slot, the positions to keep whatever the rule says.
        std::array<std::uint8_t, 32> keepAlso{};
        std::uint64_t alsoSlots = 0;
        for (std::size_t i = 0; i < laterCount; ++i) {
            keepAlso[static_cast<std::size_t>(later[i].slot)] |= static_cast<std::uint8_t>(1u << later[i].pos);
            alsoSlots |= std::uint64_t{1} << later[i].slot;
        }
        alsoSlots &= ~(std::uint64_t{1} << skip);
        const std::uint64_t todo = mi.crossing | alsoSlots;
        count =
            freeingMovesOf(k, o.rows, rowLane_, todo & horSlots_, mi.crossing, freed[0], mi.gap.rows, keepAlso.data(), out, slots, count);
        return freeingMovesOf(k, o.cols, colLane_, todo & ~horSlots_, mi.crossing, freed[1], mi.gap.cols, keepAlso.data(), out, slots,
                              count);
    }

private:
    struct BlockInfo {
        int shift = 0;                        // first bit of the block's field in the key
        int laneShift = 0;                    // first bit of the block's lane in its occupancy mask
        int len = 0;                          // cells along the lane
        int maxPos = 0;                       // highest position in the lane
        const std::uint8_t* table = nullptr;  // the block's moves: [position][lane pattern] (laneMoveTable)
        std::uint64_t clear = 0;              // the key without the block's field
        std::uint32_t moveBase = 0;           // first entry of the block's part of moveInfo_, [from][to]
    };
    struct MoveInfo {
        Occ gap;                     // cells swept over, covered neither before nor after
        std::uint64_t crossing = 0;  // the other slots whose lanes cross the cells freed or swept over
    };

    // Appends the children of the blocks in `todo` (slots of one axis, their lanes in occ) from out[count].
    std::size_t movesOf(Key k, std::uint64_t occ, std::uint64_t laneMask, std::uint64_t todo, Key* out, std::uint16_t* slots,
                        std::size_t count) const {
        // Everything read in the loop is a local: a store through out may not be assumed to leave members alone.
        const BlockInfo* info = info_.data();
        const std::uint64_t fm = fm_;
        while (todo != 0) {
            const int s = std::countr_zero(todo);
            todo &= todo - 1;
            const BlockInfo& in = info[s];
            const int shift = in.shift;
            const std::uint64_t p = (k >> shift) & fm;
            const std::uint64_t lane = (occ >> in.laneShift) & laneMask;
            count = emit(k & in.clear, shift, in.table[(p << kMaxLane) + lane], s, out, slots, count);
        }
        return count;
    }

    // As movesOf for the blocks in `todo`, keeping of the moves of those in `crossing` only the ones that sweep over
    // a cell of `freed` or end on a cell of `gap` (masks in the axis of occ), and of every block the positions in
    // keepAlso[slot].
    std::size_t freeingMovesOf(Key k, std::uint64_t occ, std::uint64_t laneMask, std::uint64_t todo, std::uint64_t crossing,
                               std::uint64_t freed, std::uint64_t gap, const std::uint8_t* keepAlso, Key* out, std::uint16_t* slots,
                               std::size_t count) const {
        const BlockInfo* info = info_.data();
        const std::uint64_t fm = fm_;
        while (todo != 0) {
            const int s = std::countr_zero(todo);
            todo &= todo - 1;
            const BlockInfo& in = info[s];
            const int shift = in.shift;
            const int p = static_cast<int>((k >> shift) & fm);
            const std::uint64_t lane = (occ >> in.laneShift) & laneMask;
            unsigned mv = in.table[(static_cast<std::uint64_t>(p) << kMaxLane) + lane];
            if (mv == 0) {
                continue;  // most blocks are stuck
            }
            unsigned keep = keepAlso[s];
            if ((crossing >> s) & 1u) {
                // In lane coordinates: the positions below p whose sweep stays above the nearest freed cell below,
                // and those above p whose sweep stays below the nearest freed cell above, were open before; less
                // the ones whose cells meet a gap cell.
                const auto f = static_cast<unsigned>((freed >> in.laneShift) & laneMask);
                const auto g = static_cast<unsigned>((gap >> in.laneShift) & laneMask);
                const int low = std::bit_width(f & ((1u << p) - 1));
                const int high = p + std::countr_zero((f >> (p + in.len)) | (1u << (in.maxPos - p)));
                unsigned landsOnGap = g;
                for (int c = 1; c < in.len; ++c) {
                    landsOnGap |= g >> c;
                }
                const unsigned open = (((1u << p) - (1u << low)) | (((2u << high) - 1) & ~((2u << p) - 1))) & ~landsOnGap;
                keep |= ~open;
            }
            count = emit(k & in.clear, shift, mv & keep, s, out, slots, count);
        }
        return count;
    }

    // Appends, for every position q in the set `moves`, the key `base` with the block in `slot` (field at `shift`)
    // at q, from out[count]; returns the new count.
    static std::size_t emit(Key base, int shift, unsigned moves, int slot, Key* out, std::uint16_t* slots, std::size_t count) {
        while (moves != 0) {
            const int q = std::countr_zero(moves);
            moves &= moves - 1;
            out[count] = base | (static_cast<Key>(q) << shift);
            slots[count] = static_cast<std::uint16_t>(slot);
            ++count;
        }
        return count;
    }

    Board templ_;
    int n_ = 0, nh_ = 0;
    int bits_ = 1;
    std::uint64_t fm_ = 1;
    std::uint64_t goal_ = 0;
    std::uint64_t rowLane_ = 0, colLane_ = 0;  // lane masks of the two axes
    std::uint64_t allSlots_ = 0, horSlots_ = 0;
    std::size_t maxDegree_ = 0;
    std::vector<int> slot_;
    std::vector<std::uint64_t> cm_;               // [slot][position][row-major, column-major] cell masks
    std::vector<BlockInfo> info_;                 // by slot
    std::vector<MoveInfo> moveInfo_;              // by slot, [from][to]
    std::array<std::uint64_t, kMaxLane> path_{};  // by start block column: the cells it sweeps to its goal
};

// State space of any board up to kMaxSide: positions packed into W words (fields never straddle words, slot s in
// word s / perWord). Occupancy is one bit row per board row and one per column, built for every expansion; the
// free run on either side of a block is found with bit scans.
template <int W>
class GeneralSpace {
public:
    using Key = std::array<std::uint64_t, W>;

    static int wordsNeeded(const Board& b) {
        const int per = 64 / fieldBits(b);
        return (static_cast<int>(b.blocks.size()) + per - 1) / per;
    }

    void init(const Board& b) {
        templ_ = b;
        n_ = static_cast<int>(b.blocks.size());
        bits_ = fieldBits(b);
        const int per = 64 / bits_;
        fm_ = (std::uint64_t{1} << bits_) - 1;
        goal_ = b.exitX - 2;
        exitY_ = b.exitY;
        slot_ = slotOrder(b);
        maxDegree_ = maxDegreeOf(b);
        rows_.assign(static_cast<std::size_t>(b.h), 0);
        cols_.assign(static_cast<std::size_t>(b.w), 0);
        keepAlso_.assign(static_cast<std::size_t>(n_), 0);
        info_.resize(static_cast<std::size_t>(n_));
        blockOfSlot_.resize(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            const int s = slot_[static_cast<std::size_t>(i)];
            BlockInfo& in = info_[static_cast<std::size_t>(i)];
            in.hor = bl.horizontal();
            in.lane = bl.lane();
            in.len = bl.length();
            in.maxPos = (in.hor ? b.w : b.h) - in.len;
            in.slot = s;
            in.word = s / per;
            in.shift = (s % per) * bits_;
            blockOfSlot_[static_cast<std::size_t>(s)] = i;
        }
    }

    [[nodiscard]] static Key emptyKey() {
        Key k{};
        k.fill(~std::uint64_t{0});
        return k;
    }
    [[nodiscard]] static std::uint64_t hash(const Key& k) {
        std::uint64_t hsh = 0x243F6A8885A308D3ull;
        for (std::uint64_t v : k) {
            hsh = (hsh ^ v) * 0x9E3779B97F4A7C15ull;
            hsh ^= hsh >> 29;
        }
        return hsh * 0xBF58476D1CE4E5B9ull;
    }
    // Orders keys as Mask64Space does: by the positions read from the last block down to the first.
    [[nodiscard]] static bool less(const Key& a, const Key& b) {
        for (int i = W - 1; i >= 0; --i) {
            if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)]) {
                return a[static_cast<std::size_t>(i)] < b[static_cast<std::size_t>(i)];
            }
        }
        return false;
    }

    [[nodiscard]] Key encode(const Board& b) const {
        Key k{};
        for (int i = 0; i < n_; ++i) {
            set(k, info_[static_cast<std::size_t>(i)], b.blocks[static_cast<std::size_t>(i)].pos());
        }
        return k;
    }
    // Position of block i (board order) in key k.
    [[nodiscard]] int field(const Key& k, int i) const { return get(k, info_[static_cast<std::size_t>(i)]); }
    [[nodiscard]] bool isGoal(const Key& k) const { return field(k, 0) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    [[nodiscard]] const Board& templ() const { return templ_; }
    // As Mask64Space::maxDegree.
    [[nodiscard]] std::size_t maxDegree() const { return maxDegree_; }

    // No occupancy is kept beside a position: expand builds it.
    struct Occ {};
    [[nodiscard]] Occ occupancy(const Key&) const { return {}; }
    [[nodiscard]] Occ childOccupancy(const Occ&, const Key&, const Key&, int) const { return {}; }

    // As Mask64Space::expand, in another order: by block in board order, then for each block the positions below
    // its own from the nearest down, then those above from the nearest up.
    std::size_t expand(const Key& k, const Occ&, int skip, int skipFrom, const Step* later, std::size_t laterCount, Key* out,
                       std::uint16_t* slots) {
        std::fill(rows_.begin(), rows_.end(), 0u);
        std::fill(cols_.begin(), cols_.end(), 0u);
        for (const BlockInfo& in : info_) {
            const int p = get(k, in);
            const std::uint32_t run = ((std::uint32_t{1} << in.len) - 1) << p;
            auto& along = in.hor ? rows_ : cols_;
            auto& across = in.hor ? cols_ : rows_;
            along[static_cast<std::size_t>(in.lane)] |= run;
            for (int c = 0; c < in.len; ++c) {
                across[static_cast<std::size_t>(p + c)] |= std::uint32_t{1} << in.lane;
            }
        }
        // The skip block's move along its lane: it left cells from .. from+len-1 for to .. to+len-1, sweeping
        // over lo .. hi.
        const BlockInfo* y = skip >= 0 ? &info_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(skip)])] : nullptr;
        int from = 0, to = 0, lo = 0, hi = -1;
        if (y != nullptr) {
            from = skipFrom;
            to = get(k, *y);
            lo = std::min(from, to);
            hi = std::max(from, to) + y->len - 1;
            for (std::size_t i = 0; i < laterCount; ++i) {
                if (later[i].slot != skip) {
                    keepAlso_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(later[i].slot)])] |= std::uint32_t{1}
                                                                                                                  << later[i].pos;
                }
            }
        }
        std::size_t count = 0;
        for (int i = 0; i < n_; ++i) {
            const BlockInfo& in = info_[static_cast<std::size_t>(i)];
            if (in.slot == skip) {
                continue;
            }
            std::uint32_t keep = ~std::uint32_t{0};
            bool crossing = false;
            std::uint32_t freed = 0, gap = 0;  // in the block's lane coordinates
            if (y != nullptr) {
                keep = keepAlso_[static_cast<std::size_t>(i)];
                keepAlso_[static_cast<std::size_t>(i)] = 0;
                const auto inY = [&](int c, int at) { return at <= c && c < at + y->len; };
                if (in.hor == y->hor) {
                    crossing = in.lane == y->lane;
                    if (crossing) {
                        freed = ((std::uint32_t{1} << y->len) - 1) << from;
                        gap = (((std::uint32_t{2} << hi) - 1) & ~((std::uint32_t{1} << lo) - 1)) & ~freed &
                              ~(((std::uint32_t{1} << y->len) - 1) << to);
                    }
                } else {
                    crossing = lo <= in.lane && in.lane <= hi && !inY(in.lane, to);
                    if (crossing) {
                        (inY(in.lane, from) ? freed : gap) = std::uint32_t{1} << y->lane;
                    }
                }
                if (!crossing && keep == 0) {
                    continue;
                }
            }
            const int p = get(k, in);
            const std::uint32_t lane = (in.hor ? rows_ : cols_)[static_cast<std::size_t>(in.lane)];
            const std::uint32_t below = lane & ((std::uint32_t{1} << p) - 1);
            const int low = std::bit_width(below);  // lowest position reachable downwards
            const std::uint32_t above = lane >> (p + in.len);
            const int high = p + std::min(std::countr_zero(above), in.maxPos - p);  // highest reachable upwards
            if (crossing) {
                // As Mask64Space::freeingMovesOf.
                const int openLow = std::bit_width(freed & ((std::uint32_t{1} << p) - 1));
                const int openHigh = p + std::min(std::countr_zero(freed >> (p + in.len)), in.maxPos - p);
                std::uint32_t landsOnGap = gap;
                for (int c = 1; c < in.len; ++c) {
                    landsOnGap |= gap >> c;
                }
                const std::uint32_t open = (((std::uint32_t{1} << p) - (std::uint32_t{1} << openLow)) |
                                            (((std::uint32_t{2} << openHigh) - 1) & ~((std::uint32_t{2} << p) - 1))) &
                                           ~landsOnGap;
                keep |= ~open;
            }
            for (int q = p - 1; q >= low; --q) {
                if ((keep >> q) & 1u) {
                    out[count] = k;
                    set(out[count], in, q);
                    slots[count++] = static_cast<std::uint16_t>(in.slot);
                }
            }
            for (int q = p + 1; q <= high; ++q) {
                if ((keep >> q) & 1u) {
                    out[count] = k;
                    set(out[count], in, q);
                    slots[count++] = static_cast<std::uint16_t>(in.slot);
                }
            }
        }
        return count;
    }

    // Position of the block in key slot `slot` in key k.
    [[nodiscard]] int slotField(const Key& k, int slot) const {
        return get(k, info_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(slot)])]);
    }

    // As Mask64Space::childReaches.
    [[nodiscard]] bool childReaches(const Occ&, const Key& parent, const Key& child, int slot) const {
        const BlockInfo& in = info_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(slot)])];
        const std::uint32_t row =
            rows_[static_cast<std::size_t>(exitY_)] ^ exitRowCells(in, get(parent, in)) ^ exitRowCells(in, get(child, in));
        return (row & exitPathBits(field(parent, 0), goal_)) == 0;
    }

private:
    struct BlockInfo {
        bool hor = true;
        int lane = 0, len = 0, maxPos = 0;
        int slot = 0;
        int word = 0, shift = 0;  // where the block's field lies in the key
    };

    [[nodiscard]] int get(const Key& k, const BlockInfo& in) const {
        return static_cast<int>((k[static_cast<std::size_t>(in.word)] >> in.shift) & fm_);
    }
    void set(Key& k, const BlockInfo& in, int v) const {
        std::uint64_t& word = k[static_cast<std::size_t>(in.word)];
        word = (word & ~(fm_ << in.shift)) | (static_cast<std::uint64_t>(v) << in.shift);
    }
    // Cells of the exit row the block covers at position p, as bits x of the row.
    [[nodiscard]] std::uint32_t exitRowCells(const BlockInfo& in, int p) const {
        if (in.hor) {
            return in.lane == exitY_ ? ((std::uint32_t{1} << in.len) - 1) << p : 0u;
        }
        return p <= exitY_ && exitY_ < p + in.len ? std::uint32_t{1} << in.lane : 0u;
    }

    Board templ_;
    int n_ = 0, bits_ = 1, goal_ = 0, exitY_ = 0;
    std::uint64_t fm_ = 1;
    std::size_t maxDegree_ = 0;
    std::vector<int> slot_;
    std::vector<int> blockOfSlot_;
    std::vector<BlockInfo> info_;             // by block, board order
    std::vector<std::uint32_t> rows_, cols_;  // occupancy of the position last expanded: bit x of row y, bit y of column x
    std::vector<std::uint32_t> keepAlso_;     // by block, during expand: positions of later siblings' moves
};

// Open-addressing hash set of keys with linear probing, optionally mapping each key to a node index. Every key
// stored is a node of the search, so the node list rebuilds the set when it grows. Load stays at most 1/kLoad:
// short probe sequences matter more than the memory.
template <class Space, bool Indexed>
class OpenSet {
public:
    using Key = typename Space::Key;
    static constexpr std::size_t kLoad = 4;
    static constexpr std::size_t kInitialCap = 256;
    static constexpr std::size_t kKeptCap = std::size_t{1} << 16;

    // Empties the set. The capacity starts at what the last search ended with, at most kKeptCap: a search like
    // the last one (the same level again, a neighbour in a catalogue) grows the table without rehashing, and
    // emptying a kept table costs less than the rehashes it saves.
    void reset() { setCapacity(std::clamp(cap_, kInitialCap, kKeptCap)); }

    // Makes room for `more` keys; nodes[0 .. count) holds every key stored so far, key i with index i.
    void reserve(std::size_t more, const Key* nodes, std::size_t count) {
        if ((count_ + more) * kLoad > cap_) {
            std::size_t cap = cap_ * 2;
            while ((count_ + more) * kLoad > cap) {
                cap *= 2;
            }
            setCapacity(cap);
            for (std::size_t i = 0; i < count; ++i) {
                insertNew(nodes[i], static_cast<std::uint32_t>(i));
            }
        }
    }

    // Inserts a key known to be absent. Precondition: reserve was called.
    void insertNew(const Key& k, std::uint32_t index) {
        std::size_t s = slot(k);
        while (!(keyAt(s) == Space::emptyKey())) {
            s = (s + 1) & (cap_ - 1);
        }
        put(s, k, index);
        ++count_;
    }

    // Returns the index stored for k, or stores k with `index` and returns `index` (indexed sets only).
    // Precondition: reserve was called.
    std::uint32_t findOrInsert(const Key& k, std::uint32_t index) {
        static_assert(Indexed);
        std::size_t s = probe(k);
        const bool fresh = table_[s].key == Space::emptyKey();
        if constexpr (kWordKey) {
            // No branch on the outcome: a found slot is written back as it was.
            index = fresh ? index : table_[s].index;
            table_[s] = Entry{k, index};
            count_ += fresh ? 1 : 0;
            return index;
        } else {
            if (!fresh) {
                return table_[s].index;
            }
            put(s, k, index);
            ++count_;
            return index;
        }
    }

    // Stores k and returns true when it was absent. Precondition: reserve was called.
    bool insert(const Key& k) {
        const std::size_t s = probe(k);
        const bool fresh = keyAt(s) == Space::emptyKey();
        if constexpr (kWordKey) {
            put(s, k, 0);  // no branch on the outcome: a found slot already holds k
        } else if (fresh) {
            put(s, k, 0);
        }
        count_ += fresh ? 1 : 0;
        return fresh;
    }

private:
    static constexpr bool kWordKey = std::is_same_v<Key, std::uint64_t>;
    struct Entry {
        Key key;
        std::uint32_t index;
    };
    using Slot = std::conditional_t<Indexed, Entry, Key>;

    // The slot holding k, or the empty slot where it would go.
    [[nodiscard]] std::size_t probe(const Key& k) const {
        std::size_t s = slot(k);
        for (;;) {
            const Key& e = keyAt(s);
            if (e == k || e == Space::emptyKey()) {
                return s;
            }
            s = (s + 1) & (cap_ - 1);
        }
    }

    void setCapacity(std::size_t cap) {
        cap_ = cap;
        shift_ = 64 - std::countr_zero(cap);
        if (table_.size() < cap) {
            table_.resize(cap);
        }
        Slot empty{};
        if constexpr (Indexed) {
            empty.key = Space::emptyKey();
        } else {
            empty = Space::emptyKey();
        }
        std::fill(table_.begin(), table_.begin() + static_cast<std::ptrdiff_t>(cap), empty);
        count_ = 0;
    }
    [[nodiscard]] std::size_t slot(const Key& k) const { return static_cast<std::size_t>(Space::hash(k) >> shift_); }
    [[nodiscard]] const Key& keyAt(std::size_t s) const {
        if constexpr (Indexed) {
            return table_[s].key;
        } else {
            return table_[s];
        }
    }
    void put(std::size_t s, const Key& k, std::uint32_t index) {
        if constexpr (Indexed) {
            table_[s] = Entry{k, index};
        } else {
            table_[s] = k;
        }
    }

    std::vector<Slot> table_;
    std::size_t cap_ = 0;
    int shift_ = 52;
    std::size_t count_ = 0;
};

// Interface of an engine for the last-grade accessors of Searcher.
class EngineBase {
public:
    virtual ~EngineBase() = default;
    [[nodiscard]] virtual std::size_t clusterSize() const = 0;
    [[nodiscard]] virtual Board clusterPosition(std::size_t i) const = 0;
    [[nodiscard]] virtual int clusterMoves(std::size_t i) const = 0;
};

// Breadth-first search over one state space. Buffers are kept between calls. Nodes live in nodes_[0 .. count_);
// the vectors behind them are kept longer than that, so a whole expansion appends without a check per child.
template <class Space>
class Engine final : public EngineBase {
public:
    using Key = typename Space::Key;
    using Occ = typename Space::Occ;

    // Breadth-first search from the board, children in expand order. The search ends with the first position
    // whose expansion yields a solved one, so that position is recognised as soon as it is stored: the start
    // block can slide straight to its goal and some other block made the position. The positions stored before
    // it are the ones a search expanding every position up to it would have expanded, so the answer (moves,
    // path, expanded count) is the one that search gives; only when the position limit could have stopped that
    // search first does the search carry on and find out.
    Solution solve(const Board& board, std::size_t maxPositions) {
        Solution sol;
        space_.init(board);
        const Key start = space_.encode(board);
        if (space_.isGoal(start)) {
            sol.solvable = true;
            sol.moves = 0;
            return sol;
        }
        const std::size_t maxDegree = space_.maxDegree();
        children_.resize(maxDegree);
        childSlots_.resize(maxDegree);
        later_.resize(maxDegree);
        keys_.reset();
        count_ = 0;
        grow(1);
        keys_.insertNew(start, 0);
        nodes_[0] = start;
        occ_[0] = space_.occupancy(start);
        parent_[0] = kNone;
        moved_[0] = -1;
        from_[0] = 0;
        count_ = 1;
        bool early = true;           // recognise the finishing position when it is stored
        std::uint32_t last = kNone;  // the position whose expansion yields a solved one
        std::size_t head = 0;
        for (; head < count_; ++head) {
            if (count_ >= maxPositions) {
                sol.complete = false;
                break;
            }
            const auto from = static_cast<std::uint32_t>(head);
            const Key cur = nodes_[head];
            const Occ occ = occ_[head];
            // The siblings stored after this node: the next nodes with the same parent.
            std::size_t laterCount = 0;
            for (std::size_t j = head + 1; j < count_ && parent_[j] == parent_[head]; ++j) {
                later_[laterCount++] = Step{moved_[j], space_.slotField(nodes_[j], moved_[j])};
            }
            const std::size_t m =
                space_.expand(cur, occ, moved_[head], from_[head], later_.data(), laterCount, children_.data(), childSlots_.data());
            grow(m);
            keys_.reserve(m, nodes_.data(), count_);
            const std::size_t before = count_;
            for (std::size_t c = 0; c < m; ++c) {
                const Key& nk = children_[c];
                const int slot = childSlots_[c];
                const bool fresh = keys_.insert(nk);
                nodes_[count_] = nk;
                parent_[count_] = from;
                moved_[count_] = static_cast<std::int16_t>(slot);
                from_[count_] = static_cast<std::int16_t>(space_.slotField(cur, slot));
                if (!fresh) {
                    continue;
                }
                const Occ childOcc = space_.childOccupancy(occ, cur, nk, slot);
                occ_[count_] = childOcc;
                const auto idx = static_cast<std::uint32_t>(count_++);
                if (space_.isGoal(nk)) {
                    last = from;  // only the start position gets here: any other is recognised when stored
                    break;
                }
                if (early && slot != 0 && space_.childReaches(childOcc, cur, nk, slot)) {
                    // The search up to idx stores at most this many positions before it expands idx.
                    const std::size_t bound = before + m + (idx - head - 1) * maxDegree;
                    if (bound < maxPositions) {
                        last = idx;
                        break;
                    }
                    early = false;
                }
            }
            if (last != kNone) {
                break;
            }
        }
        if (last == kNone) {
            sol.expanded = head;
            return sol;
        }
        sol.expanded = last + std::size_t{1};
        sol.solvable = true;
        sol.path.push_back(Move{0, space_.field(nodes_[last], 0), board.exitX - 2});
        for (std::uint32_t v = last; parent_[v] != kNone; v = parent_[v]) {
            sol.path.push_back(diff(nodes_[parent_[v]], nodes_[v]));
        }
        std::reverse(sol.path.begin(), sol.path.end());
        sol.moves = static_cast<int>(sol.path.size());
        return sol;
    }

    // Enumerates the cluster (nodes in BFS order, CSR edges); returns false when it stopped at maxPositions.
    bool enumerate(const Board& board, std::size_t maxPositions, bool withEdges) {
        space_.init(board);
        const std::size_t maxDegree = space_.maxDegree();
        children_.resize(maxDegree);
        childSlots_.resize(maxDegree);
        indexed_.reset();
        edgeBegin_.clear();
        count_ = 0;
        grow(1);
        const Key start = space_.encode(board);
        indexed_.insertNew(start, 0);
        nodes_[0] = start;
        occ_[0] = space_.occupancy(start);
        count_ = 1;
        std::size_t edgeCount = 0;
        for (std::size_t head = 0; head < count_; ++head) {
            const Key cur = nodes_[head];
            const Occ occ = occ_[head];
            const std::size_t m = space_.expand(cur, occ, -1, 0, nullptr, 0, children_.data(), childSlots_.data());
            grow(m);
            indexed_.reserve(m, nodes_.data(), count_);
            if (withEdges) {
                edgeBegin_.push_back(static_cast<std::uint32_t>(edgeCount));
                if (edges_.size() < edgeCount + m) {
                    edges_.resize(std::max(edges_.size() * 2, edgeCount + m));
                }
            }
            std::uint32_t* edgeOut = edges_.data() + edgeCount;
            std::size_t count = count_;
            for (std::size_t c = 0; c < m; ++c) {
                const Key& nk = children_[c];
                const std::uint32_t idx = indexed_.findOrInsert(nk, static_cast<std::uint32_t>(count));
                nodes_[count] = nk;
                occ_[count] = space_.childOccupancy(occ, cur, nk, childSlots_[c]);
                count += idx == count ? 1 : 0;
                if (withEdges) {
                    *edgeOut++ = idx;
                }
            }
            count_ = count;
            edgeCount = static_cast<std::size_t>(edgeOut - edges_.data());
            if (count_ > maxPositions) {
                return false;  // a position was stored beyond the limit
            }
        }
        if (withEdges) {
            edgeBegin_.push_back(static_cast<std::uint32_t>(edgeCount));
        }
        return true;
    }

    ClusterGrade grade(const Board& board, std::size_t maxPositions) {
        ClusterGrade g;
        dist_.clear();
        const bool complete = enumerate(board, maxPositions, true);
        g.size = count_;
        g.complete = complete;
        if (!complete) {
            count_ = 0;
            return g;
        }
        const std::size_t n = count_;
        dist_.assign(n, -1);
        queue_.clear();
        std::uint32_t minNode = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (space_.isGoal(nodes_[i])) {
                dist_[i] = 0;
                queue_.push_back(i);
            }
            if (Space::less(nodes_[i], nodes_[minNode])) {
                minNode = i;
            }
        }
        g.goals = queue_.size();
        g.clusterKey = keyOf(nodes_[minNode]);
        for (std::size_t qi = 0; qi < queue_.size(); ++qi) {
            const std::uint32_t v = queue_[qi];
            const int d = dist_[v] + 1;
            for (std::uint32_t e = edgeBegin_[v]; e < edgeBegin_[v + 1]; ++e) {
                const std::uint32_t u = edges_[e];
                if (dist_[u] < 0) {
                    dist_[u] = d;
                    queue_.push_back(u);
                }
            }
        }
        if (queue_.empty()) {
            return g;
        }
        g.solvable = true;
        g.startMoves = dist_[0];
        const int maxD = dist_[queue_.back()];
        g.hardestMoves = maxD;
        std::uint32_t hardest = queue_.back();
        std::size_t hardestCount = 0;
        for (std::size_t qi = queue_.size(); qi-- > 0 && dist_[queue_[qi]] == maxD;) {
            ++hardestCount;
            if (Space::less(nodes_[queue_[qi]], nodes_[hardest])) {
                hardest = queue_[qi];
            }
        }
        g.hardestCount = hardestCount;
        g.hardest = decode(nodes_[hardest]);
        // Optimal move sequences, counted over the layers of the backward search (distance ascending).
        paths_.assign(n, 0);
        for (std::size_t qi = 0; qi < queue_.size(); ++qi) {
            const std::uint32_t v = queue_[qi];
            if (dist_[v] == 0) {
                paths_[v] = 1;
            }
            const int d = dist_[v] + 1;
            for (std::uint32_t e = edgeBegin_[v]; e < edgeBegin_[v + 1]; ++e) {
                const std::uint32_t u = edges_[e];
                if (dist_[u] == d) {
                    const std::uint64_t s = paths_[u] + paths_[v];
                    paths_[u] = s < paths_[u] ? std::numeric_limits<std::uint64_t>::max() : s;
                }
            }
        }
        g.solutions = paths_[hardest];
        return g;
    }

    [[nodiscard]] std::size_t clusterSize() const override { return count_; }
    [[nodiscard]] Board clusterPosition(std::size_t i) const override { return decode(nodes_[i]); }
    [[nodiscard]] int clusterMoves(std::size_t i) const override { return i < dist_.size() ? dist_[i] : -1; }

    [[nodiscard]] Board decode(const Key& k) const {
        Board b = space_.templ();
        for (int i = 0; i < space_.blocks(); ++i) {
            b.blocks[static_cast<std::size_t>(i)].setPos(space_.field(k, i));
        }
        return b;
    }

    [[nodiscard]] std::size_t nodeCount() const { return count_; }

private:
    // Makes room for `more` nodes after the count_ stored.
    void grow(std::size_t more) {
        const std::size_t need = count_ + more;
        if (nodes_.size() < need) {
            const std::size_t size = std::max(need, nodes_.size() * 2);
            nodes_.resize(size);
            occ_.resize(size);
            parent_.resize(size);
            moved_.resize(size);
            from_.resize(size);
        }
    }

    // Path-independent text of a cluster's least position: board size, exit, then per block its shape, lane and
    // position.
    [[nodiscard]] std::string keyOf(const Key& k) const {
        const Board& t = space_.templ();
        std::string s;
        s.reserve(4 + t.blocks.size() * 4);
        s.push_back(static_cast<char>(t.w));
        s.push_back(static_cast<char>(t.h));
        s.push_back(static_cast<char>(t.exitX));
        s.push_back(static_cast<char>(t.exitY));
        for (int i = 0; i < space_.blocks(); ++i) {
            const Block& b = t.blocks[static_cast<std::size_t>(i)];
            s.push_back(static_cast<char>(b.w * 4 + b.h));
            s.push_back(static_cast<char>(b.lane()));
            s.push_back(static_cast<char>(space_.field(k, i)));
        }
        return s;
    }

    [[nodiscard]] Move diff(const Key& a, const Key& b) const {
        for (int i = 0; i < space_.blocks(); ++i) {
            if (space_.field(a, i) != space_.field(b, i)) {
                return Move{i, space_.field(a, i), space_.field(b, i)};
            }
        }
        return Move{};
    }

    Space space_;
    OpenSet<Space, false> keys_;    // solve: keys only (half the memory per slot, fewer cache misses)
    OpenSet<Space, true> indexed_;  // enumerate: key -> node index
    std::size_t count_ = 0;         // nodes stored
    std::vector<Key> nodes_;
    std::vector<Occ> occ_;  // occupancy of each node, where the space keeps one
    std::vector<std::uint32_t> parent_;
    std::vector<std::int16_t> moved_;  // key slot of the block whose move made the node (-1 for the start)
    std::vector<std::int16_t> from_;   // where that block stood in the parent
    std::vector<Key> children_;        // the children of the node being expanded
    std::vector<std::uint16_t> childSlots_;
    std::vector<Step> later_;  // the later siblings of the node being expanded
    std::vector<std::uint32_t> edgeBegin_, edges_, queue_;
    std::vector<int> dist_;
    std::vector<std::uint64_t> paths_;
};

}  // namespace puzzle::detail
