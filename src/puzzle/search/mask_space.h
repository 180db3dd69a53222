// State space of boards whose cells fit one bit mask (64 or 128 bits) and whose packed positions fit one 64-bit
// word: positions are words, occupancy is a pair of cell masks, moves come from shifts, masks and a table.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/search/lane_moves.h"
#include "puzzle/search/packing.h"

namespace puzzle::search {

__extension__ typedef unsigned __int128 Mask128;

// A position is one word (the block in slot s at bits [s*bits, (s+1)*bits)). Occupancy is a pair of cell masks,
// row-major (cell (x, y) at bit y*w + x) for the horizontal blocks and column-major (bit x*h + y) for the vertical
// ones, so the lane of a block is one shift and mask; a table indexed by position and lane pattern gives the set of
// positions the block can slide to. The search keeps each position's occupancy beside it: a child's follows from its
// parent's with the one block that moved.
template <class Mask, int kMaxLane>
class MaskSpace {
public:
    using Key = std::uint64_t;
    static constexpr int kMaxBlocks = 32;

    // Cells of every block of a position, row-major and column-major.
    struct Occ {
        Mask rows = 0, cols = 0;
    };

    static bool fits(const Board& b) {
        const int n = static_cast<int>(b.blocks.size());
        return b.w <= kMaxLane && b.h <= kMaxLane && b.w * b.h <= static_cast<int>(sizeof(Mask) * 8) && n <= kMaxBlocks &&
               n * fieldBits(b) <= 64;
    }

    void init(const Board& b) {
        templ_ = b;
        n_ = static_cast<int>(b.blocks.size());
        bits_ = fieldBits(b);
        fm_ = (std::uint64_t{1} << bits_) - 1;
        goal_ = static_cast<std::uint64_t>(b.exitX - 2);
        slot_ = slotOrder(b);
        maxDegree_ = maxDegreeOf(b);
        cells_.assign(static_cast<std::size_t>(n_) * kMaxLane, Occ{});
        info_.assign(static_cast<std::size_t>(n_), BlockInfo{});
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            const int s = slot_[static_cast<std::size_t>(i)];
            const bool hor = bl.horizontal();
            const int laneLen = hor ? b.w : b.h;
            const int len = bl.length();
            BlockInfo& in = info_[static_cast<std::size_t>(s)];
            in.shift = s * bits_;
            in.laneShift = hor ? bl.y * b.w : bl.x * b.h;
            in.landShift = len - 1;
            in.axis = hor ? 0 : 1;
            in.laneMask = (1u << laneLen) - 1;
            in.maxPos = laneLen - len;
            in.table = laneMoveTable<kMaxLane>(len, laneLen);
            in.clear = ~(fm_ << in.shift);
            for (int p = 0; p <= in.maxPos; ++p) {
                Occ& c = cells_[static_cast<std::size_t>(s * kMaxLane + p)];
                for (int k = 0; k < len; ++k) {
                    const int x = hor ? p + k : bl.x;
                    const int y = hor ? bl.y : p + k;
                    c.rows |= Mask{1} << (y * b.w + x);
                    c.cols |= Mask{1} << (x * b.h + y);
                }
            }
        }
        allSlots_ = (std::uint64_t{1} << n_) - 1;
        initMoves(b);
        path_.fill(0);
        for (int p0 = 0; p0 + 2 <= b.w; ++p0) {
            path_[static_cast<std::size_t>(p0)] = Mask{exitPathBits(p0, b.exitX - 2)} << (b.exitY * b.w);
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
    [[nodiscard]] int field(Key k, int i) const { return slotField(k, slot_[static_cast<std::size_t>(i)]); }
    // Position of the block in key slot `slot` in key k.
    [[nodiscard]] int slotField(Key k, int slot) const { return static_cast<int>((k >> (slot * bits_)) & fm_); }
    // What expand is told of the move that made a node: the block in `slot` moved from `from` to `to`, as the
    // index of the move in the table of moves (at most 32 blocks of at most 8 positions: below 2^15).
    [[nodiscard]] int moveTag(int slot, int from, int to) const {
        const BlockInfo& in = info_[static_cast<std::size_t>(slot)];
        return static_cast<int>(in.moveBase) + from * (in.maxPos + 1) + to;
    }
    [[nodiscard]] bool isGoal(Key k) const { return (k & fm_) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    // Bits a key may use.
    [[nodiscard]] int keyBits() const { return n_ * bits_; }
    [[nodiscard]] const Board& templ() const { return templ_; }
    // Most children one position can have (the size expand needs in `out` and `slots`).
    [[nodiscard]] std::size_t maxDegree() const { return maxDegree_; }

    // Occupancy of position k.
    [[nodiscard]] Occ occupancy(Key k) const {
        Occ o;
        Key rest = k;
        for (int s = 0; s < n_; ++s, rest >>= bits_) {
            const Occ& c = cells_[static_cast<std::size_t>(s * kMaxLane) + (rest & fm_)];
            o.rows |= c.rows;
            o.cols |= c.cols;
        }
        return o;
    }
    // Occupancy of a child made by moving the block in `slot` from `from` to `to` in a position of occupancy o.
    [[nodiscard]] Occ childOccupancy(const Occ& o, int slot, int from, int to) const {
        const Occ& a = cellsAt(slot, from);
        const Occ& b = cellsAt(slot, to);
        return Occ{o.rows ^ a.rows ^ b.rows, o.cols ^ a.cols ^ b.cols};
    }
    // True when the start block can slide straight to its goal in `child` (occupancy o), made by a move of the
    // block in `slot` (not 0) from `from`.
    [[nodiscard]] bool childReaches(const Occ& o, Key child, int, int) const {
        return (o.rows & path_[static_cast<std::size_t>(child & fm_)]) == 0;
    }

    // Calls sink(child, slot, from, to) for positions one move away from k (occupancy o): the block in key slot
    // `slot` slides from `from` to `to`. Order: by slot, then by position. Stops and returns true as soon as sink
    // does. With skip = -1, every such position.
    //
    // Otherwise k is a node of a breadth-first search (nodes expanded in the order they were stored, each
    // expansion storing the children given here, the children of one node stored one after the other) that its
    // parent made by moving the block in slot `skip` (the move `made`, as moveTag gives it), and `later` holds the siblings of
    // k stored after it. Left out are the positions the search has certainly stored already: a move that was open
    // to the parent as well, and that leaves the skip block's way from where it stood free, made a child of the parent,
    // and the skip block's move from that child makes the same position as the move from k. That child was
    // expanded before k (an earlier sibling, or a position stored before) unless it is a later sibling. So only
    // the moves the skip block opened, those that end on a cell it swept over, and the moves of later siblings are
    // left. The skip block's own moves were all open to the parent.
    template <class Sink>
    bool expand(Key k, const Occ& o, int skip, int made, const Siblings& later, Sink&& sink) const {
        // Everything read in the loops is a local: the sink's stores may not be assumed to leave members alone.
        const BlockInfo* info = info_.data();
        const std::uint64_t fm = fm_;
        if (skip < 0) {
            for (std::uint64_t todo = allSlots_; todo != 0; todo &= todo - 1) {
                const int s = std::countr_zero(todo);
                const BlockInfo& in = info[s];
                const auto p = static_cast<int>((k >> in.shift) & fm);
                const auto lane = static_cast<unsigned>((in.axis != 0 ? o.cols : o.rows) >> in.laneShift) & in.laneMask;
                if (emit(k & in.clear, in, s, p, in.table[(p << kMaxLane) + lane], sink)) {
                    return true;
                }
            }
            return false;
        }
        const MoveInfo& mi = moveInfo_[static_cast<std::size_t>(made)];
        const std::uint32_t* keepAlso = later.keep;
        std::uint64_t todo = (mi.crossing | later.slots) & ~(std::uint64_t{1} << skip);
        for (; todo != 0; todo &= todo - 1) {
            const int s = std::countr_zero(todo);
            const BlockInfo& in = info[s];
            const auto p = static_cast<int>((k >> in.shift) & fm);
            const std::uint8_t* row = in.table + (p << kMaxLane);
            const bool cols = in.axis != 0;
            const Mask lanes = cols ? o.cols : o.rows;
            const unsigned now = row[static_cast<unsigned>(lanes >> in.laneShift) & in.laneMask];
            const unsigned open =
                row[static_cast<unsigned>((lanes ^ (cols ? mi.delta.cols : mi.delta.rows)) >> in.laneShift) & in.laneMask];
            const unsigned swept = static_cast<unsigned>((cols ? mi.sweep.cols : mi.sweep.rows) >> in.laneShift) & in.laneMask;
            const unsigned landsOnSweep = swept | (swept >> 1) | (swept >> in.landShift);
            if (emit(k & in.clear, in, s, p, now & (~(open & ~landsOnSweep) | keepAlso[static_cast<std::size_t>(s)]), sink)) {
                return true;
            }
        }
        return false;
    }

private:
    struct BlockInfo {
        int shift = 0;                        // first bit of the block's field in the key
        int laneShift = 0;                    // first bit of the block's lane in its occupancy mask
        int landShift = 0;                    // cells along the lane, less one
        int axis = 0;                         // 0: the lane is a row (occupancy rows), 1: a column (cols)
        unsigned laneMask = 0;                // the cells of a lane
        int maxPos = 0;                       // highest position in the lane
        const std::uint8_t* table = nullptr;  // the block's moves: [position][lane pattern] (laneMoveTable)
        std::uint64_t clear = 0;              // the key without the block's field
        std::uint32_t moveBase = 0;           // first entry of the block's part of moveInfo_, [from][to]
    };
    // One move of one block, from one position to another.
    struct MoveInfo {
        Occ delta;                   // the cells it left and the cells it took
        Occ sweep;                   // the cells it swept over or took, less those it left
        std::uint64_t crossing = 0;  // the other slots whose lanes cross the cells it left or swept over
    };

    [[nodiscard]] const Occ& cellsAt(int slot, int pos) const { return cells_[static_cast<std::size_t>(slot * kMaxLane + pos)]; }

    void initMoves(const Board& b) {
        std::array<std::uint64_t, sizeof(Mask) * 8> lanesAt{};  // by row-major cell: the slots whose lanes hold it
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            for (int c = 0; c < (bl.horizontal() ? b.w : b.h); ++c) {
                lanesAt[static_cast<std::size_t>(bl.horizontal() ? bl.y * b.w + c : c * b.w + bl.x)] |=
                    std::uint64_t{1} << slot_[static_cast<std::size_t>(i)];
            }
        }
        std::size_t moveCount = 0;
        for (BlockInfo& in : info_) {
            in.moveBase = static_cast<std::uint32_t>(moveCount);
            moveCount += static_cast<std::size_t>((in.maxPos + 1) * (in.maxPos + 1));
        }
        moveInfo_.assign(moveCount, MoveInfo{});
        for (int y = 0; y < n_; ++y) {
            const BlockInfo& in = info_[static_cast<std::size_t>(y)];
            for (int from = 0; from <= in.maxPos; ++from) {
                for (int to = 0; to <= in.maxPos; ++to) {
                    MoveInfo& mi = moveInfo_[in.moveBase + static_cast<std::size_t>(from * (in.maxPos + 1) + to)];
                    for (int p = std::min(from, to); p <= std::max(from, to); ++p) {
                        mi.sweep.rows |= cellsAt(y, p).rows;
                        mi.sweep.cols |= cellsAt(y, p).cols;
                    }
                    mi.sweep.rows &= ~cellsAt(y, from).rows;
                    mi.sweep.cols &= ~cellsAt(y, from).cols;
                    mi.delta.rows = cellsAt(y, from).rows ^ cellsAt(y, to).rows;
                    mi.delta.cols = cellsAt(y, from).cols ^ cellsAt(y, to).cols;
                    const Mask changed = (mi.sweep.rows | cellsAt(y, from).rows) & ~cellsAt(y, to).rows;  // free now
                    for (Mask c = changed; c != 0; c &= c - 1) {
                        mi.crossing |= lanesAt[static_cast<std::size_t>(lowestBit(c))];
                    }
                    mi.crossing &= ~(std::uint64_t{1} << y);
                }
            }
        }
    }

    static int lowestBit(Mask m) {
        if constexpr (sizeof(Mask) > sizeof(std::uint64_t)) {
            const auto low = static_cast<std::uint64_t>(m);
            return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(m >> 64));
        } else {
            return std::countr_zero(m);
        }
    }

    // Calls sink for every position q in the set `moves`: the key `base` with the block in `slot` moved from p to q.
    template <class Sink>
    static bool emit(Key base, const BlockInfo& in, int slot, int p, unsigned moves, Sink& sink) {
        for (; moves != 0; moves &= moves - 1) {
            const int q = std::countr_zero(moves);
            if (sink(base | (static_cast<Key>(q) << in.shift), slot, p, q)) {
                return true;
            }
        }
        return false;
    }

    Board templ_;
    int n_ = 0;
    int bits_ = 1;
    std::uint64_t fm_ = 1;
    std::uint64_t goal_ = 0;
    std::uint64_t allSlots_ = 0;
    std::size_t maxDegree_ = 0;
    std::vector<int> slot_;
    std::vector<Occ> cells_;             // [slot][position]: the block's cells
    std::vector<BlockInfo> info_;        // by slot
    std::vector<MoveInfo> moveInfo_;     // by slot, [from][to]
    std::array<Mask, kMaxLane> path_{};  // by start block column: the cells it sweeps to its goal
};

using Mask64Space = MaskSpace<std::uint64_t, 8>;
using Mask128Space = MaskSpace<Mask128, 9>;

}  // namespace puzzle::search
