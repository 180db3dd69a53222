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
//
// A set of word keys without indices, whose keys leave the top byte free, stores each key with a stamp of the
// search in that byte: a slot holding another stamp is empty, so a new search finds the table empty without
// clearing it (only when the stamps run out, or on growth, is it cleared).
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
    // keyBits: the bits a key may use (below kStampShift, the set stamps its keys).
    void reset(int keyBits = 64) {
        const std::size_t cap = std::clamp(cap_, kInitialCap, kKeptCap);
        const bool stamped = kStamps && keyBits <= kStampShift;
        if (stamped && stamp_ != 0 && stamp_ < kLastStamp && table_.size() >= cap) {
            ++stamp_;  // every slot holds an older stamp, or none
            setShape(cap);
            return;
        }
        stamp_ = 0;  // the fill below leaves every slot empty with or without stamps
        setCapacity(cap);
        stamp_ = stamped ? 1 : 0;
    }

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
        while (!isEmpty(keyAt(s))) {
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
        const bool fresh = same(table_[s].key, Space::emptyKey());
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
        const bool fresh = isEmpty(keyAt(s));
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
    static constexpr bool kStamps = kWordKey && !Indexed;
    static constexpr int kStampShift = 56;
    static constexpr std::uint64_t kLastStamp = 0xFE;  // 0xFF would read the empty key of a clearing as a stamp
    struct Entry {
        Key key;
        std::uint32_t index;
    };
    using Slot = std::conditional_t<Indexed, Entry, Key>;

    // Whether two keys are equal: a key of several words is compared word by word, without a branch or a call
    // (comparing the arrays would call the library's byte comparison for every probe).
    [[nodiscard]] static bool same(const Key& a, const Key& b) {
        if constexpr (kWordKey) {
            return a == b;
        } else {
            std::uint64_t differ = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                differ |= a[i] ^ b[i];
            }
            return differ == 0;
        }
    }

    // The slot holding k, or the empty slot where it would go.
    [[nodiscard]] std::size_t probe(const Key& k) const {
        std::size_t s = slot(k);
        const Key stored = stampedKey(k);
        for (;;) {
            const Key& e = keyAt(s);
            if (same(e, stored) || isEmpty(e)) {
                return s;
            }
            s = (s + 1) & (cap_ - 1);
        }
    }
    // The key as a slot holds it, and whether a slot's content is no key of this search.
    [[nodiscard]] Key stampedKey(const Key& k) const {
        if constexpr (kStamps) {
            return k | (stamp_ << kStampShift);
        } else {
            return k;
        }
    }
    [[nodiscard]] bool isEmpty(const Key& e) const {
        if constexpr (kStamps) {
            return stamp_ != 0 ? (e >> kStampShift) != stamp_ : same(e, Space::emptyKey());
        } else {
            return same(e, Space::emptyKey());
        }
    }

    void setShape(std::size_t cap) {
        cap_ = cap;
        shift_ = 64 - std::countr_zero(cap);
        count_ = 0;
    }
    // Sets the capacity and empties the table (under any stamp: a stamped set's keys are never the empty key).
    void setCapacity(std::size_t cap) {
        setShape(cap);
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
            table_[s] = stampedKey(k);
        }
    }

    std::vector<Slot> table_;
    std::size_t cap_ = 0;
    int shift_ = 52;
    std::size_t count_ = 0;
    std::uint64_t stamp_ = 0;  // the stamp of this search's keys, 0 when they are stored as they are
};

}  // namespace puzzle::search
