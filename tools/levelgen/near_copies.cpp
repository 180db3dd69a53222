// The block-set near-copy rules and the mirror image.
#include "levelgen/near_copies.h"

#include <algorithm>
#include <iterator>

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

std::vector<std::string> blockSetNearCopies(const std::vector<Board>& boards, const std::vector<std::string>& names) {
    std::vector<BlockSet> sets;
    for (const Board& b : boards) {
        sets.push_back(blockSet(b));
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        for (std::size_t j = 0; j < boards.size(); ++j) {
            if (i == j) {
                continue;
            }
            if (liesInside(sets[i], sets[j])) {
                faults.push_back(names[i] + " lies inside " + names[j] + " (the same blocks at the same places, and " +
                                 std::to_string(sets[j].size() - sets[i].size()) + " more)");
            }
            if (i < j && oneBlockMoved(sets[i], sets[j])) {
                faults.push_back(names[i] + " and " + names[j] + " differ in one block only");
            }
        }
    }
    return faults;
}

}  // namespace levelgen
