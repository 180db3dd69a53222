// State space of any board up to kMaxSide: positions packed into several words, occupancy built per expansion.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/search/lane_moves.h"
#include "puzzle/search/packing.h"

namespace puzzle::search {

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
    // As MaskSpace::moveTag: here where the block stood before the move.
    [[nodiscard]] static int moveTag(int, int from, int) { return from; }
    [[nodiscard]] bool isGoal(const Key& k) const { return field(k, 0) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    [[nodiscard]] const Board& templ() const { return templ_; }
    // As Mask64Space::maxDegree.
    [[nodiscard]] std::size_t maxDegree() const { return maxDegree_; }

    // No occupancy is kept beside a position: expand builds it.
    struct Occ {};
    [[nodiscard]] Occ occupancy(const Key&) const { return {}; }
    [[nodiscard]] Occ childOccupancy(const Occ&, int, int, int) const { return {}; }

    // As MaskSpace::expand, in another order: by block in board order, then for each block the positions below
    // its own from the nearest down, then those above from the nearest up.
    template <class Sink>
    bool expand(const Key& k, const Occ&, int skip, int skipFrom, const Siblings& later, Sink&& sink) {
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
        }
        for (int i = 0; i < n_; ++i) {
            const BlockInfo& in = info_[static_cast<std::size_t>(i)];
            if (in.slot == skip) {
                continue;
            }
            std::uint32_t keep = ~std::uint32_t{0};
            bool crossing = false;
            std::uint32_t freed = 0, gap = 0;  // in the block's lane coordinates
            if (y != nullptr) {
                keep = later.keep[static_cast<std::size_t>(in.slot)];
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
                    if (offer(k, in, p, q, sink)) {
                        return true;
                    }
                }
            }
            for (int q = p + 1; q <= high; ++q) {
                if ((keep >> q) & 1u) {
                    if (offer(k, in, p, q, sink)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Position of the block in key slot `slot` in key k.
    [[nodiscard]] int slotField(const Key& k, int slot) const {
        return get(k, info_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(slot)])]);
    }

    // As MaskSpace::childReaches; valid while the sink of expand runs (the occupancy is the parent's).
    [[nodiscard]] bool childReaches(const Occ&, const Key& child, int slot, int from) const {
        const BlockInfo& in = info_[static_cast<std::size_t>(blockOfSlot_[static_cast<std::size_t>(slot)])];
        const std::uint32_t row = rows_[static_cast<std::size_t>(exitY_)] ^ exitRowCells(in, from) ^ exitRowCells(in, get(child, in));
        return (row & exitPathBits(field(child, 0), goal_)) == 0;
    }

private:
    struct BlockInfo {
        bool hor = true;
        int lane = 0, len = 0, maxPos = 0;
        int slot = 0;
        int word = 0, shift = 0;  // where the block's field lies in the key
    };

    // Calls sink with k where the block `in` moved from p to q.
    template <class Sink>
    bool offer(const Key& k, const BlockInfo& in, int p, int q, Sink& sink) const {
        Key child = k;
        set(child, in, q);
        return sink(child, in.slot, p, q);
    }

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
};

}  // namespace puzzle::search
