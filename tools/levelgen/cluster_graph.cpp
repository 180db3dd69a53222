// Builds a cluster's graph from the positions and optimal moves the solver keeps after grading it.
#include "levelgen/cluster_graph.h"

#include <bit>

namespace levelgen {

using puzzle::Block;
using puzzle::Board;

// Copies the layout and moves its blocks along their axes; size, direction and the coordinate
// across the axis are the same in all nodes.
Board ClusterGraph::board(std::size_t i) const {
    Board b = layout;
    for (std::size_t k = 0; k < b.blocks.size(); ++k) {
        b.blocks[k].setPos(position(i, k));
    }
    return b;
}

namespace {

// Sets bit y * w + x for each covered cell, so the board may have at most 64 cells. On a board 6
// wide, a block 2 wide at (2, 1) sets bits 8 and 9.
std::uint64_t cellsOf(const Board& b) {
    std::uint64_t cells = 0;
    for (const Block& bl : b.blocks) {
        for (int dy = 0; dy < bl.h; ++dy) {
            for (int dx = 0; dx < bl.w; ++dx) {
                cells |= std::uint64_t{1} << ((bl.y + dy) * b.w + bl.x + dx);
            }
        }
    }
    return cells;
}

// Bit of cell `c` of block `bl`'s lane (c along its axis).
std::uint64_t laneCell(const Board& b, const Block& bl, int c) {
    return std::uint64_t{1} << (bl.horizontal() ? bl.y * b.w + c : c * b.w + bl.x);
}

// Index of the positions by packed key: open addressing with linear probing over a power-of-two table.
class KeyIndex {
public:
    explicit KeyIndex(const std::vector<std::uint64_t>& keys) : keys_(keys) {
        std::size_t capacity = 16;
        // At least half of the slots stay empty, so a probe for an absent key reaches an empty
        // slot and ends.
        while (capacity < keys.size() * 2) {
            capacity *= 2;
        }
        slots_.assign(capacity, kEmpty);
        // Keeps as many top bits of the product as the table needs for an index: 16 slots give a
        // shift of 60 and slots 0 to 15.
        shift_ = 64 - std::countr_zero(capacity);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::size_t s = slotOf(keys[i]);
            while (slots_[s] != kEmpty) {
                s = (s + 1) & (slots_.size() - 1);
            }
            slots_[s] = static_cast<std::uint32_t>(i);
        }
    }
    // The index of the key, or kEmpty.
    [[nodiscard]] std::uint32_t find(std::uint64_t key) const {
        for (std::size_t s = slotOf(key);; s = (s + 1) & (slots_.size() - 1)) {
            // The test for an empty slot must come first, since kEmpty is no valid index into
            // keys_. It is also the result for an absent key.
            if (slots_[s] == kEmpty || keys_[slots_[s]] == key) {
                return slots_[s];
            }
        }
    }
    static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

private:
    [[nodiscard]] std::size_t slotOf(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

    // Held by reference, so the vector must outlive the index and stay unchanged.
    const std::vector<std::uint64_t>& keys_;
    std::vector<std::uint32_t> slots_;
    int shift_ = 0;
};

}  // namespace

// Packs the block positions of each node into one key, indexes the keys, then finds neighbours by
// changing one block's field and looking up the result. On false, out may be partly filled and
// must not be used.
bool buildClusterGraph(const puzzle::Searcher& searcher, ClusterGraph& out) {
    const std::size_t n = searcher.lastClusterSize();
    if (n == 0) {
        return false;
    }
    out.layout = searcher.lastClusterPosition(0);
    const Board& layout = out.layout;
    const std::size_t blocks = layout.blocks.size();
    if (layout.w * layout.h > 64) {
        return false;
    }
    int maxPos = 0;
    for (const Block& bl : layout.blocks) {
        maxPos = std::max(maxPos, (bl.horizontal() ? layout.w : layout.h) - bl.length());
    }
    // All fields have the width of the largest position. On a 6x6 board a block of length 2
    // reaches position 4, which takes 3 bits, so 13 blocks need 39 of the 64.
    const int bits = std::bit_width(static_cast<unsigned>(maxPos));
    if (static_cast<int>(blocks) * bits > 64) {
        return false;
    }
    const auto field = [bits](std::size_t b) { return static_cast<int>(b) * bits; };

    std::vector<std::uint64_t> occupied(n);  // cells covered per node, bit y * w + x
    out.positions.resize(n * blocks);
    out.moves.resize(n);
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Board p = searcher.lastClusterPosition(i);
        std::uint64_t key = 0;
        for (std::size_t b = 0; b < blocks; ++b) {
            const int pos = p.blocks[b].pos();
            out.positions[i * blocks + b] = static_cast<std::uint8_t>(pos);
            // With 3 bits per block, positions 1 and 4 give 1 + 4 * 8 = 33.
            key |= static_cast<std::uint64_t>(pos) << field(b);
        }
        keys[i] = key;
        occupied[i] = cellsOf(p);
        out.moves[i] = searcher.lastClusterMoves(i);
    }
    const KeyIndex index(keys);

    out.first.assign(n + 1, 0);
    out.neighbour.clear();
    for (std::size_t i = 0; i < n; ++i) {
        out.first[i] = static_cast<std::uint32_t>(out.neighbour.size());
        for (std::size_t b = 0; b < blocks; ++b) {
            const Block& bl = layout.blocks[b];
            const int pos = out.position(i, b);
            const int limit = (bl.horizontal() ? layout.w : layout.h) - bl.length();
            // The key with block b's field cleared, ready to take another position.
            const std::uint64_t base = keys[i] & ~(((std::uint64_t{1} << bits) - 1) << field(b));
            const auto add = [&](int to) {
                const std::uint32_t j = index.find(base | static_cast<std::uint64_t>(to) << field(b));
                out.neighbour.push_back(j);
                // A position absent from the index means the kept cluster is not complete, and the
                // whole build fails.
                return j != KeyIndex::kEmpty;
            };
            // Testing the leading cell is enough, because the steps before it tested the nearer
            // ones. The loop ends at the first covered cell, so no block jumps another. A block of
            // length 2 at position 1 tests cell 0 on this side and cells 3, 4 and so on in the
            // loop below.
            for (int to = pos - 1; to >= 0 && !(occupied[i] & laneCell(layout, bl, to)); --to) {
                if (!add(to)) {
                    return false;
                }
            }
            for (int to = pos + 1; to <= limit && !(occupied[i] & laneCell(layout, bl, to + bl.length() - 1)); ++to) {
                if (!add(to)) {
                    return false;
                }
            }
        }
    }
    // The closing entry gives the last node an end to its range as well.
    out.first[n] = static_cast<std::uint32_t>(out.neighbour.size());
    return true;
}

}  // namespace levelgen
