// The near-copy rules: block sets, clusters and mirror images.
#include "levelgen/near_copies.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <optional>

#include "levelgen/grading.h"
#include "levelgen/parallel.h"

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

std::vector<NearCopy> blockSetPairs(const std::vector<Board>& boards, int threads) {
    std::vector<BlockSet> sets;
    for (const Board& b : boards) {
        sets.push_back(blockSet(b));
    }
    // Each board's pairs in a row of its own, joined in board order, so that the threads do not change the order.
    std::vector<std::vector<NearCopy>> rows(boards.size());
    std::atomic<int> done{0};
    parallelFor(static_cast<int>(boards.size()), std::max(1, threads), done, [&](int row, int) {
        const auto i = static_cast<std::size_t>(row);
        for (std::size_t j = 0; j < boards.size(); ++j) {
            if (i == j) {
                continue;
            }
            if (liesInside(sets[i], sets[j])) {
                rows[i].push_back({i, j, Likeness::Inside, sets[j].size() - sets[i].size()});
            }
            if (i < j && oneBlockMoved(sets[i], sets[j])) {
                rows[i].push_back({i, j, Likeness::OneBlockApart});
            }
        }
    });
    std::vector<NearCopy> pairs;
    for (const std::vector<NearCopy>& row : rows) {
        pairs.insert(pairs.end(), row.begin(), row.end());
    }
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

std::vector<NearCopy> nearCopyPairs(const std::vector<Board>& boards, puzzle::Searcher& searcher, int threads) {
    std::vector<NearCopy> pairs = blockSetPairs(boards, threads);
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
