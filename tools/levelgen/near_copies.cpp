// The near-copy rules: block sets, clusters and mirror images.
#include "levelgen/near_copies.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

#include "levelgen/grading.h"
#include "levelgen/rng.h"

namespace levelgen {

using puzzle::Block;
using puzzle::Board;

BlockSet blockSet(const Board& board) {
    BlockSet s;
    for (std::size_t i = 0; i < board.blocks.size(); ++i) {
        const Block& b = board.blocks[i];
        s.emplace_back(i == 0 ? 0 : 1, b.x, b.y, b.w, b.h);
    }
    std::sort(s.begin(), s.end());
    return s;
}

bool liesInside(const BlockSet& inner, const BlockSet& outer) {
    const auto n = static_cast<int>(inner.size());
    const auto added = static_cast<int>(outer.size()) - n;
    return n >= kNearCopyMinBlocks && added >= 1 && added <= kMostAddedBlocks &&
           std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

bool oneBlockMoved(const BlockSet& a, const BlockSet& b) {
    if (a.size() != b.size() || static_cast<int>(a.size()) < kNearCopyMinBlocks) {
        return false;
    }
    BlockSet onlyA;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    return onlyA.size() == 1;
}

Board mirrored(const Board& board) {
    Board m = board;
    for (Block& b : m.blocks) {
        b.y = board.h - b.y - b.h;
    }
    m.exitY = board.h - 1 - board.exitY;
    return m;
}

std::string clusterSignature(const Board& board) {
    std::vector<std::tuple<int, int, int>> others;
    for (std::size_t i = 1; i < board.blocks.size(); ++i) {
        const Block& b = board.blocks[i];
        others.emplace_back(b.w, b.h, b.lane());
    }
    std::sort(others.begin(), others.end());
    std::string s = std::to_string(board.w) + "x" + std::to_string(board.h) + " exit " + std::to_string(board.exitX) + "," +
                    std::to_string(board.exitY);
    if (!board.blocks.empty()) {
        s += " start row " + std::to_string(board.blocks[0].y);
    }
    for (const auto& [w, h, lane] : others) {
        s += " " + std::to_string(w) + std::to_string(h) + "@" + std::to_string(lane);
    }
    return s;
}

namespace {

// A block's share of the hash of a set: a set hashes to the exclusive or of its blocks' shares, so that the hash of
// a set less some blocks takes a step per block left out.
std::uint64_t share(const std::tuple<int, int, int, int, int>& block) {
    const auto& [kind, x, y, w, h] = block;
    std::uint64_t packed = 0;
    for (const int v : {kind, x, y, w, h}) {
        packed = packed << 8 | static_cast<std::uint8_t>(v);
    }
    Rng rng{packed};
    return rng.next();
}

// Calls fn(hash) with the set's hash less each choice of `count` blocks other than the start block (index 0).
template <class Fn>
void forEachDrop(const std::vector<std::uint64_t>& shares, std::size_t from, std::size_t count, std::uint64_t hash, Fn&& fn) {
    if (count == 0) {
        fn(hash);
        return;
    }
    for (std::size_t i = from; i < shares.size(); ++i) {
        forEachDrop(shares, i + 1, count - 1, hash ^ shares[i], fn);
    }
}

// The boards' block sets with each block's share and each set's hash.
struct HashedSets {
    std::vector<BlockSet> sets;
    std::vector<std::vector<std::uint64_t>> shares;
    std::vector<std::uint64_t> hashes;

    explicit HashedSets(const std::vector<Board>& boards) {
        for (const Board& b : boards) {
            sets.push_back(blockSet(b));
            shares.emplace_back();
            hashes.push_back(0);
            for (const auto& block : sets.back()) {
                shares.back().push_back(share(block));
                hashes.back() ^= shares.back().back();
            }
        }
    }
    [[nodiscard]] bool largeEnough(std::size_t i) const { return static_cast<int>(sets[i].size()) >= kNearCopyMinBlocks; }
};

// A board lies inside another when the other less one to three blocks is the board's set.
void addInsidePairs(const HashedSets& h, std::vector<NearCopy>& pairs) {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byHash;
    for (std::size_t i = 0; i < h.sets.size(); ++i) {
        if (h.largeEnough(i)) {
            byHash[h.hashes[i]].push_back(i);
        }
    }
    for (std::size_t outer = 0; outer < h.sets.size(); ++outer) {
        for (std::size_t count = 1; count <= static_cast<std::size_t>(kMostAddedBlocks); ++count) {
            forEachDrop(h.shares[outer], 1, count, h.hashes[outer], [&](std::uint64_t hash) {
                const auto it = byHash.find(hash);
                if (it == byHash.end()) {
                    return;
                }
                for (std::size_t inner : it->second) {
                    if (liesInside(h.sets[inner], h.sets[outer])) {
                        pairs.push_back({inner, outer, Likeness::Inside, count});
                    }
                }
            });
        }
    }
}

// Two boards of equally many blocks are one block apart when they share a set less one block.
void addOneApartPairs(const HashedSets& h, std::vector<NearCopy>& pairs) {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> lessOne;
    for (std::size_t i = 0; i < h.sets.size(); ++i) {
        if (!h.largeEnough(i)) {
            continue;
        }
        for (const std::uint64_t s : h.shares[i]) {
            lessOne[h.hashes[i] ^ s].push_back(i);
        }
    }
    for (const auto& [hash, group] : lessOne) {
        for (std::size_t a = 0; a < group.size(); ++a) {
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                if (oneBlockMoved(h.sets[group[a]], h.sets[group[b]])) {
                    pairs.push_back({group[a], group[b], Likeness::OneBlockApart});
                }
            }
        }
    }
}

}  // namespace

std::vector<NearCopy> blockSetPairs(const std::vector<Board>& boards) {
    // Hashes of block sets less some blocks find the candidates instead of a test of every pair; the rules decide.
    const HashedSets hashed(boards);
    std::vector<NearCopy> pairs;
    addInsidePairs(hashed, pairs);
    addOneApartPairs(hashed, pairs);
    // The order of a test of every pair (by first board, second board, then likeness), each pair once.
    const auto key = [](const NearCopy& p) { return std::tie(p.first, p.second, p.likeness); };
    std::sort(pairs.begin(), pairs.end(), [&](const NearCopy& p, const NearCopy& q) { return key(p) < key(q); });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [&](const NearCopy& p, const NearCopy& q) { return key(p) == key(q); }),
                pairs.end());
    return pairs;
}

namespace {

// The cluster keys of boards, graded when first asked for; empty for a board whose cluster is not explored whole.
class ClusterKeys {
public:
    ClusterKeys(const std::vector<Board>& boards, puzzle::Searcher& searcher)
        : boards_(boards), searcher_(searcher), keys_(boards.size()) {}

    const std::string& of(std::size_t i) {
        if (!keys_[i]) {
            keys_[i] = keyOf(boards_[i]);
        }
        return *keys_[i];
    }

    std::string keyOf(const Board& board) {
        puzzle::SearchOptions options;
        options.maxPositions = kMaxClusterPositions;
        const puzzle::ClusterGrade g = searcher_.grade(board, options);
        return g.complete && g.solvable ? g.clusterKey : std::string();
    }

private:
    const std::vector<Board>& boards_;
    puzzle::Searcher& searcher_;
    std::vector<std::optional<std::string>> keys_;
};

}  // namespace

std::vector<NearCopy> clusterPairs(const std::vector<Board>& boards, puzzle::Searcher& searcher) {
    std::map<std::string, std::vector<std::size_t>> bySignature;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        bySignature[clusterSignature(boards[i])].push_back(i);
    }
    ClusterKeys keys(boards, searcher);
    std::vector<NearCopy> pairs;
    // Adds a pair for each earlier board of `group` in the cluster of `key`.
    const auto pairEarlier = [&](std::size_t i, const std::vector<std::size_t>& group, const std::string& key, Likeness likeness) {
        for (std::size_t j : group) {
            if (j < i && !key.empty() && keys.of(j) == key) {
                pairs.push_back({i, j, likeness});
            }
        }
    };
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::vector<std::size_t>& same = bySignature[clusterSignature(boards[i])];
        if (same.front() < i) {
            pairEarlier(i, same, keys.of(i), Likeness::SameCluster);
        }
        const Board mirror = mirrored(boards[i]);
        const auto it = bySignature.find(clusterSignature(mirror));
        if (it != bySignature.end() && it->second.front() < i) {
            pairEarlier(i, it->second, keys.keyOf(mirror), Likeness::Mirrored);
        }
    }
    return pairs;
}

std::vector<NearCopy> nearCopyPairs(const std::vector<Board>& boards, puzzle::Searcher& searcher) {
    std::vector<NearCopy> pairs = blockSetPairs(boards);
    const std::vector<NearCopy> clusters = clusterPairs(boards, searcher);
    pairs.insert(pairs.end(), clusters.begin(), clusters.end());
    return pairs;
}

std::string describe(const NearCopy& pair, const std::vector<std::string>& names) {
    const std::string& a = names[pair.first];
    const std::string& b = names[pair.second];
    switch (pair.likeness) {
        case Likeness::Inside:
            return a + " lies inside " + b + " (the same blocks at the same places, and " + std::to_string(pair.added) + " more)";
        case Likeness::OneBlockApart: return a + " and " + b + " differ in one block only";
        case Likeness::SameCluster: return a + " starts in the cluster of " + b;
        case Likeness::Mirrored: return a + " is the mirror image of a position of " + b;
    }
    return a + " and " + b + " are near-copies";
}

}  // namespace levelgen
