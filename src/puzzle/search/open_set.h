// The visited positions of a search: an open-addressing hash set of keys, optionally mapping each to a node index.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace puzzle::search {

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

    // Brings k's first slot towards the cache ahead of a lookup.
    void prefetch(const Key& k) const { __builtin_prefetch(&table_[slot(k)]); }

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

}  // namespace puzzle::search
