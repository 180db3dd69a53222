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

// State space of boards of at most 8 x 8 cells whose packed positions fit one 64-bit word. A position is one word
// (the block in slot s at bits [s*bits, (s+1)*bits)). Occupancy is a 64-bit cell mask, kept row-major (cell (x, y)
// at bit y*w + x) for the horizontal blocks and column-major (bit x*h + y) for the vertical ones, so the lane of
// a block is one shift and mask; a table indexed by block, position and lane pattern gives the set of positions
// the block can slide to.
class Mask64Space {
public:
    using Key = std::uint64_t;
    static constexpr int kMaxLane = 8;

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
        laneBits_ = std::max(b.w, b.h);
        const std::size_t patterns = std::size_t{1} << laneBits_;
        cm_.assign(static_cast<std::size_t>(n_) * kMaxLane * 2, 0);
        moves_.assign(static_cast<std::size_t>(n_) * kMaxLane * patterns, 0);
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
            in.laneMask = (std::uint64_t{1} << laneLen) - 1;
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
                const unsigned own = ((1u << len) - 1) << p;
                for (unsigned lane = 0; lane < (1u << laneLen); ++lane) {
                    if ((lane & own) != own) {
                        continue;  // never occurs: the lane always holds the block itself
                    }
                    const unsigned others = lane & ~own;
                    std::uint8_t m = 0;
                    for (int q = p - 1; q >= 0 && !((others >> q) & 1u); --q) {
                        m = static_cast<std::uint8_t>(m | (1u << q));
                    }
                    for (int q = p + 1; q + len <= laneLen && !((others >> (q + len - 1)) & 1u); ++q) {
                        m = static_cast<std::uint8_t>(m | (1u << q));
                    }
                    moves_[(static_cast<std::size_t>(s) * kMaxLane + static_cast<std::size_t>(p)) * patterns + lane] = m;
                }
            }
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
    [[nodiscard]] bool isGoal(Key k) const { return (k & fm_) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    [[nodiscard]] const Board& templ() const { return templ_; }

    // Calls emit(nextKey, slot) for every move from position k, except the moves of the block in slot `skip`
    // (-1: none); slot is the key slot of the block that moved.
    template <class F>
    void expand(Key k, int skip, F&& emit) const {
        const std::uint64_t* cm = cm_.data();
        const int n = n_;
        const int bits = bits_;
        const std::uint64_t fm = fm_;
        std::uint64_t rows = 0, cols = 0;
        Key rest = k;
        for (int s = 0; s < n; ++s, rest >>= bits) {
            const std::uint64_t* m = cm + (s * kMaxLane + static_cast<int>(rest & fm)) * 2;
            rows |= m[0];
            cols |= m[1];
        }
        movesOf(k, rows, 0, nh_, skip, emit);
        movesOf(k, cols, nh_, n, skip, emit);
    }

private:
    struct BlockInfo {
        int shift = 0;      // first bit of the block's field in the key
        int laneShift = 0;  // first bit of the block's lane in its occupancy mask
        std::uint64_t laneMask = 0;
    };

    template <class F>
    void movesOf(Key k, std::uint64_t occ, int first, int last, int skip, F& emit) const {
        const BlockInfo* info = info_.data();
        const std::uint8_t* moves = moves_.data();
        const int laneBits = laneBits_;
        for (int s = first; s < last; ++s) {
            const BlockInfo& in = info[s];
            const int p = static_cast<int>((k >> in.shift) & fm_);
            const std::size_t lane = (occ >> in.laneShift) & in.laneMask;
            unsigned mv = moves[((static_cast<std::size_t>(s) * kMaxLane + static_cast<std::size_t>(p)) << laneBits) | lane];
            mv = s == skip ? 0u : mv;
            const Key base = k & ~(fm_ << in.shift);
            while (mv != 0) {
                const int q = std::countr_zero(mv);
                mv &= mv - 1;
                emit(base | (static_cast<Key>(q) << in.shift), s);
            }
        }
    }

    Board templ_;
    int n_ = 0, nh_ = 0;
    int bits_ = 1;
    int laneBits_ = 1;
    std::uint64_t fm_ = 1;
    std::uint64_t goal_ = 0;
    std::vector<int> slot_;
    std::vector<std::uint64_t> cm_;    // [slot][position][row-major, column-major] cell masks
    std::vector<std::uint8_t> moves_;  // [slot][position][lane pattern] -> set of reachable positions
    std::vector<BlockInfo> info_;      // by slot
};

// State space of any board up to kMaxSide: positions packed into W words (fields never straddle words, slot s in
// word s / perWord), occupancy painted into a byte grid for every expansion.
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
        per_ = 64 / bits_;
        fm_ = (std::uint64_t{1} << bits_) - 1;
        goal_ = b.exitX - 2;
        slot_ = slotOrder(b);
        w_ = b.w;
        h_ = b.h;
        grid_.assign(static_cast<std::size_t>(w_ * h_), 0);
        hor_.resize(static_cast<std::size_t>(n_));
        lane_.resize(static_cast<std::size_t>(n_));
        len_.resize(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            const Block& bl = b.blocks[static_cast<std::size_t>(i)];
            hor_[static_cast<std::size_t>(i)] = bl.horizontal();
            lane_[static_cast<std::size_t>(i)] = bl.lane();
            len_[static_cast<std::size_t>(i)] = bl.length();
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
            set(k, i, b.blocks[static_cast<std::size_t>(i)].pos());
        }
        return k;
    }
    // Position of block i (board order) in key k.
    [[nodiscard]] int field(const Key& k, int i) const {
        const int s = slot_[static_cast<std::size_t>(i)];
        return static_cast<int>((k[static_cast<std::size_t>(s / per_)] >> ((s % per_) * bits_)) & fm_);
    }
    [[nodiscard]] bool isGoal(const Key& k) const { return field(k, 0) == goal_; }
    [[nodiscard]] int blocks() const { return n_; }
    [[nodiscard]] const Board& templ() const { return templ_; }

    // As Mask64Space::expand.
    template <class F>
    void expand(const Key& k, int skip, F&& emit) {
        std::fill(grid_.begin(), grid_.end(), std::uint8_t{0});
        for (int i = 0; i < n_; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const int p = field(k, i);
            for (int c = 0; c < len_[u]; ++c) {
                grid_[cell(hor_[u], lane_[u], p + c)] = 1;
            }
        }
        for (int i = 0; i < n_; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const int slot = slot_[u];
            if (slot == skip) {
                continue;
            }
            const int p = field(k, i);
            const bool hor = hor_[u];
            const int lane = lane_[u];
            const int maxPos = (hor ? w_ : h_) - len_[u];
            for (int q = p - 1; q >= 0 && !grid_[cell(hor, lane, q)]; --q) {
                Key nk = k;
                set(nk, i, q);
                emit(nk, slot);
            }
            for (int q = p + 1; q <= maxPos && !grid_[cell(hor, lane, q + len_[u] - 1)]; ++q) {
                Key nk = k;
                set(nk, i, q);
                emit(nk, slot);
            }
        }
    }

private:
    [[nodiscard]] std::size_t cell(bool hor, int lane, int along) const {
        return static_cast<std::size_t>(hor ? lane * w_ + along : along * w_ + lane);
    }
    void set(Key& k, int i, int v) const {
        const int s = slot_[static_cast<std::size_t>(i)];
        std::uint64_t& word = k[static_cast<std::size_t>(s / per_)];
        const int sh = (s % per_) * bits_;
        word = (word & ~(fm_ << sh)) | (static_cast<std::uint64_t>(v) << sh);
    }

    Board templ_;
    int n_ = 0, bits_ = 1, per_ = 64, w_ = 0, h_ = 0, goal_ = 0;
    std::uint64_t fm_ = 1;
    std::vector<int> slot_;
    std::vector<std::uint8_t> grid_;
    std::vector<bool> hor_;
    std::vector<int> lane_, len_;
};

// Open-addressing hash set of keys with linear probing, optionally mapping each key to a node index. Every key
// stored is a node of the search, so the node list rebuilds the set when it grows. Load stays at most 1/kLoad:
// short probe sequences matter more than the memory.
template <class Space, bool Indexed>
class OpenSet {
public:
    using Key = typename Space::Key;
    static constexpr std::size_t kLoad = 4;
    static constexpr std::size_t kInitialCap = 4096;

    // Empties the set (capacity back to kInitialCap; the memory is kept).
    void reset() { setCapacity(kInitialCap); }

    // Makes room for one more key; `nodes` holds every key stored so far, key i with index i.
    void reserveOne(const std::vector<Key>& nodes) {
        if ((count_ + 1) * kLoad > cap_) {
            setCapacity(cap_ * 2);
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                insertNew(nodes[i], static_cast<std::uint32_t>(i));
            }
        }
    }

    // Inserts a key known to be absent. Precondition: reserveOne was called.
    void insertNew(const Key& k, std::uint32_t index) {
        std::size_t s = slot(k);
        while (!(keyAt(s) == Space::emptyKey())) {
            s = (s + 1) & (cap_ - 1);
        }
        put(s, k, index);
    }

    // Returns the index stored for k, or stores k with `index` and returns `index` (indexed sets only).
    // Precondition: reserveOne was called.
    std::uint32_t findOrInsert(const Key& k, std::uint32_t index) {
        static_assert(Indexed);
        for (std::size_t s = slot(k);; s = (s + 1) & (cap_ - 1)) {
            Slot& e = table_[s];
            if (e.key == k) {
                return e.index;
            }
            if (e.key == Space::emptyKey()) {
                put(s, k, index);
                return index;
            }
        }
    }

    // Stores k and returns true when it was absent. Precondition: reserveOne was called.
    bool insert(const Key& k) {
        for (std::size_t s = slot(k);; s = (s + 1) & (cap_ - 1)) {
            const Key& e = keyAt(s);
            if (e == k) {
                return false;
            }
            if (e == Space::emptyKey()) {
                put(s, k, 0);
                return true;
            }
        }
    }

private:
    struct Entry {
        Key key;
        std::uint32_t index;
    };
    using Slot = std::conditional_t<Indexed, Entry, Key>;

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
        ++count_;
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

// Breadth-first search over one state space. Buffers are kept between calls.
template <class Space>
class Engine final : public EngineBase {
public:
    using Key = typename Space::Key;

    Solution solve(const Board& board, std::size_t maxPositions) {
        Solution sol;
        space_.init(board);
        const Key start = space_.encode(board);
        if (space_.isGoal(start)) {
            sol.solvable = true;
            sol.moves = 0;
            return sol;
        }
        keys_.reset();
        nodes_.clear();
        parent_.clear();
        moved_.clear();
        keys_.insertNew(start, 0);
        nodes_.push_back(start);
        parent_.push_back(kNone);
        moved_.push_back(-1);
        std::uint32_t found = kNone;
        std::size_t head = 0;
        for (; head < nodes_.size() && found == kNone; ++head) {
            if (nodes_.size() >= maxPositions) {
                sol.complete = false;
                break;
            }
            const auto from = static_cast<std::uint32_t>(head);
            const Key cur = nodes_[head];  // nodes_ may grow inside expand
            // The block that made this position can only reach positions its parent reached too: skip it.
            space_.expand(cur, moved_[head], [&](const Key& nk, int slot) {
                if (found != kNone) {
                    return;
                }
                keys_.reserveOne(nodes_);
                if (!keys_.insert(nk)) {
                    return;
                }
                nodes_.push_back(nk);
                parent_.push_back(from);
                moved_.push_back(static_cast<std::int16_t>(slot));
                if (space_.isGoal(nk)) {
                    found = static_cast<std::uint32_t>(nodes_.size() - 1);
                }
            });
        }
        sol.expanded = head;
        if (found == kNone) {
            return sol;
        }
        sol.solvable = true;
        for (std::uint32_t v = found; parent_[v] != kNone; v = parent_[v]) {
            sol.path.push_back(diff(nodes_[parent_[v]], nodes_[v]));
        }
        std::reverse(sol.path.begin(), sol.path.end());
        sol.moves = static_cast<int>(sol.path.size());
        return sol;
    }

    // Enumerates the cluster (nodes_ in BFS order, CSR edges); returns false when it stopped at maxPositions.
    bool enumerate(const Board& board, std::size_t maxPositions, bool withEdges) {
        space_.init(board);
        indexed_.reset();
        nodes_.clear();
        edgeBegin_.clear();
        const Key start = space_.encode(board);
        indexed_.insertNew(start, 0);
        nodes_.push_back(start);
        std::size_t edgeCount = 0;
        const std::size_t maxDegree = static_cast<std::size_t>(space_.blocks()) * kMaxSide;
        for (std::size_t head = 0; head < nodes_.size(); ++head) {
            if (withEdges) {
                edgeBegin_.push_back(static_cast<std::uint32_t>(edgeCount));
                if (edges_.size() < edgeCount + maxDegree) {
                    edges_.resize(std::max(edges_.size() * 2, edgeCount + maxDegree));
                }
            }
            std::uint32_t* edgeOut = edges_.data() + edgeCount;
            bool overflow = false;
            const Key cur = nodes_[head];  // nodes_ may grow inside expand
            space_.expand(cur, -1, [&](const Key& nk, int) {
                indexed_.reserveOne(nodes_);
                const std::uint32_t idx = indexed_.findOrInsert(nk, static_cast<std::uint32_t>(nodes_.size()));
                if (idx == nodes_.size()) {
                    if (nodes_.size() >= maxPositions) {
                        overflow = true;
                    }
                    nodes_.push_back(nk);
                }
                if (withEdges) {
                    *edgeOut++ = idx;
                }
            });
            edgeCount = static_cast<std::size_t>(edgeOut - edges_.data());
            if (overflow) {
                return false;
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
        g.size = nodes_.size();
        g.complete = complete;
        if (!complete) {
            nodes_.clear();
            return g;
        }
        const std::size_t n = nodes_.size();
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
        count_.assign(n, 0);
        for (std::size_t qi = 0; qi < queue_.size(); ++qi) {
            const std::uint32_t v = queue_[qi];
            if (dist_[v] == 0) {
                count_[v] = 1;
            }
            const int d = dist_[v] + 1;
            for (std::uint32_t e = edgeBegin_[v]; e < edgeBegin_[v + 1]; ++e) {
                const std::uint32_t u = edges_[e];
                if (dist_[u] == d) {
                    const std::uint64_t s = count_[u] + count_[v];
                    count_[u] = s < count_[u] ? std::numeric_limits<std::uint64_t>::max() : s;
                }
            }
        }
        g.solutions = count_[hardest];
        return g;
    }

    [[nodiscard]] std::size_t clusterSize() const override { return nodes_.size(); }
    [[nodiscard]] Board clusterPosition(std::size_t i) const override { return decode(nodes_[i]); }
    [[nodiscard]] int clusterMoves(std::size_t i) const override { return i < dist_.size() ? dist_[i] : -1; }

    [[nodiscard]] Board decode(const Key& k) const {
        Board b = space_.templ();
        for (int i = 0; i < space_.blocks(); ++i) {
            b.blocks[static_cast<std::size_t>(i)].setPos(space_.field(k, i));
        }
        return b;
    }

    [[nodiscard]] std::size_t nodeCount() const { return nodes_.size(); }

private:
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
    std::vector<Key> nodes_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::int16_t> moved_;  // key slot of the block whose move made the node (-1 for the start)
    std::vector<std::uint32_t> edgeBegin_, edges_, queue_;
    std::vector<int> dist_;
    std::vector<std::uint64_t> count_;
};

}  // namespace puzzle::detail
