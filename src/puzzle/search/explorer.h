// Breadth-first search over one state space: solve, cluster enumeration and grading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/search/open_set.h"
#include "puzzle/search/packing.h"
#include "puzzle/solver.h"

namespace puzzle::search {

// Interface of an explorer for the last-grade accessors of Searcher.
class ExplorerBase {
public:
    virtual ~ExplorerBase() = default;
    [[nodiscard]] virtual std::size_t clusterSize() const = 0;
    [[nodiscard]] virtual Board clusterPosition(std::size_t i) const = 0;
    [[nodiscard]] virtual int clusterMoves(std::size_t i) const = 0;
};

// Breadth-first search over one state space. Buffers are kept between calls. Nodes live in nodes_[0 .. count_);
// the vectors behind them are kept longer than that, so a whole expansion appends without a check per child.
template <class Space>
class Explorer final : public ExplorerBase {
public:
    using Key = typename Space::Key;
    using Occ = typename Space::Occ;

    // Breadth-first search from the board, children in expand order. The search ends with the first position
    // whose expansion yields a solved one, so that position is recognised as soon as it is stored: the start
    // block can slide straight to its goal and some other block made the position. Every position stored before
    // it is nearer the start or as near, so its moves are the fewest; the answer (moves, path, expanded count)
    // is the one a search expanding every position up to it gives. The limit only ever stops the search sooner:
    // a search that finds the answer within it gives the answer a search without a limit gives.
    Solution solve(const Board& board, std::size_t maxPositions) {
        Solution sol;
        space_.init(board);
        const Key start = space_.encode(board);
        if (space_.isGoal(start)) {
            sol.solvable = true;
            sol.moves = 0;
            return sol;
        }
        laterKeep_.assign(static_cast<std::size_t>(space_.blocks()), 0);
        laterSlots_ = 0;
        if constexpr (requires { space_.keyBits(); }) {
            keys_.reset(space_.keyBits());
        } else {
            keys_.reset();
        }
        count_ = 0;
        grow(1);
        keys_.insertNew(start, 0);
        nodes_[0] = start;
        occ_[0] = space_.occupancy(start);
        parent_[0] = kNone;
        moved_[0] = -1;
        made_[0] = 0;
        count_ = 1;
        const std::uint32_t last = search(maxPositions, sol);
        if (last == kNone) {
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
        childOcc_.resize(maxDegree);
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
            const Occ occ = occ_[head];
            // The children first, then their lookups: no branch on a lookup's outcome, so lookups overlap.
            std::size_t m = 0;
            space_.expand(nodes_[head], occ, -1, 0, Siblings{}, [&](const Key& nk, int slot, int p, int q) {
                children_[m] = nk;
                childOcc_[m++] = space_.childOccupancy(occ, slot, p, q);
                return false;
            });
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
                const std::uint32_t idx = indexed_.findOrInsert(children_[c], static_cast<std::uint32_t>(count));
                nodes_[count] = children_[c];
                occ_[count] = childOcc_[c];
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

    // Memory a search takes per position stored, at most: the node vectors grow to twice what they hold, the set
    // of keys to eight slots per key (a load of at most a quarter, doubled).
    [[nodiscard]] static constexpr std::size_t bytesPerPosition() {
        constexpr std::size_t node = sizeof(Key) + sizeof(Occ) + sizeof(std::uint32_t) + 2 * sizeof(std::int16_t);
        return 2 * node + 2 * OpenSet<Space, false>::kLoad * sizeof(Key);
    }

private:
    // The breadth-first loop of solve from the start node: returns the position whose expansion yields a solved
    // one, or kNone when there is none within maxPositions (sol.complete false when the limit stopped it;
    // sol.expanded the positions expanded). Nodes are expanded in batches of up to kBatch stored ones, their
    // children gathered first and then looked up in the set of keys in the order they came, each key's slot
    // prefetched a few children ahead. Positions are stored in the order, and so every answer is the one, of
    // storing each node's children as it is expanded: no expansion reads the set, and every node of a batch was
    // stored before the batch began.
    std::uint32_t search(std::size_t maxPositions, Solution& sol) {
        brood_.resize(kBatch * space_.maxDegree());
        for (std::size_t head = 0; head < count_;) {
            const std::size_t end = std::min(count_, head + kBatch);
            Child* out = brood_.data();
            for (; head < end; ++head) {
                const Occ occ = occ_[head];
                const auto from = static_cast<std::uint32_t>(head);
                space_.expand(nodes_[head], occ, moved_[head], made_[head], laterSiblings(head),
                              [&](const Key& nk, int slot, int p, int q) {
                                  Child& c = *out++;
                                  c.key = nk;
                                  c.occ = space_.childOccupancy(occ, slot, p, q);
                                  c.parent = from;
                                  c.slot = static_cast<std::int16_t>(slot);
                                  c.made = static_cast<std::int16_t>(space_.moveTag(slot, p, q));
                                  c.reaches = space_.isGoal(nk) || (slot != 0 && space_.childReaches(c.occ, nk, slot, p));
                                  return false;
                              });
            }
            if (const std::uint32_t found = store(brood_.data(), static_cast<std::size_t>(out - brood_.data()), maxPositions, sol);
                found != kNone || !sol.complete) {
                return found;
            }
        }
        sol.expanded = count_;
        return kNone;
    }

    static constexpr std::size_t kBatch = 64;     // nodes expanded before their children are looked up
    static constexpr std::size_t kLookAhead = 8;  // children between a slot's prefetch and its lookup

    // One child of an expansion, waiting to be stored.
    struct Child {
        Key key;
        Occ occ;
        std::uint32_t parent;
        std::int16_t slot, made;
        bool reaches;  // solved, or the start block can slide straight to its goal from it
    };
    // Stores the children that are new, in order; returns the position whose expansion yields a solved one when
    // one of them shows it, else kNone. A new child beyond maxPositions stops the search (sol.complete false).
    // Room is made for no more than the limit allows, so that the memory taken stays within positionsWithin.
    std::uint32_t store(const Child* children, std::size_t m, std::size_t maxPositions, Solution& sol) {
        const std::size_t room = std::min(m, maxPositions - std::min(maxPositions, count_)) + 1;
        grow(room);
        keys_.reserve(room, nodes_.data(), count_);
        const std::size_t ahead = std::min(m, kLookAhead);
        for (std::size_t i = 0; i < ahead; ++i) {
            keys_.prefetch(children[i].key);
        }
        std::size_t count = count_;
        for (std::size_t i = 0; i < m; ++i) {
            if (i + kLookAhead < m) {
                keys_.prefetch(children[i + kLookAhead].key);
            }
            const Child& c = children[i];
            // Written in any case, kept only when the key is new: no branch on the lookup's outcome.
            nodes_[count] = c.key;
            occ_[count] = c.occ;
            parent_[count] = c.parent;
            moved_[count] = c.slot;
            made_[count] = c.made;
            const bool fresh = keys_.insert(c.key);
            // No branch on whether the key was new.
            if ((static_cast<unsigned>(fresh) & (static_cast<unsigned>(c.reaches) | static_cast<unsigned>(count >= maxPositions))) != 0)
                [[unlikely]] {
                count_ = count + (c.reaches ? 1 : 0);
                if (c.reaches) {
                    // Only the start position has a solved child: any other is recognised when stored.
                    return space_.isGoal(c.key) ? c.parent : static_cast<std::uint32_t>(count);
                }
                sol.complete = false;
                sol.expanded = c.parent;
                return kNone;
            }
            count += fresh ? 1 : 0;
        }
        count_ = count;
        return kNone;
    }

    // The siblings of node `head` stored after it. A node's siblings are stored one after the other and expanded
    // in that order, by slot and then position: so the first of them gathers the moves of all, and each takes its
    // own slot out as it is expanded, leaving the moves of the slots after its own (its own slot plays no part).
    Siblings laterSiblings(std::size_t head) {
        const std::uint32_t parent = parent_[head];
        if (head != 0 && parent_[head - 1] != parent) {
            for (std::size_t j = head; j < count_ && parent_[j] == parent; ++j) {
                const int slot = moved_[j];
                laterKeep_[static_cast<std::size_t>(slot)] |= std::uint32_t{1} << space_.slotField(nodes_[j], slot);
                laterSlots_ |= slot < 64 ? std::uint64_t{1} << slot : 0;
            }
        }
        if (const int own = moved_[head]; own >= 0) {
            laterKeep_[static_cast<std::size_t>(own)] = 0;
            laterSlots_ &= own < 64 ? ~(std::uint64_t{1} << own) : ~std::uint64_t{0};
        }
        return Siblings{laterSlots_, laterKeep_.data()};
    }

    // Makes room for `more` nodes after the count_ stored.
    void grow(std::size_t more) {
        const std::size_t need = count_ + more;
        if (nodes_.size() < need) {
            const std::size_t size = std::max(need, nodes_.size() * 2);
            nodes_.resize(size);
            occ_.resize(size);
            parent_.resize(size);
            moved_.resize(size);
            made_.resize(size);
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
    std::vector<std::int16_t> made_;   // the move that made the node, as the space tells it (moveTag)
    std::vector<Key> children_;        // enumerate: the children of the node being expanded, and their occupancy
    std::vector<Occ> childOcc_;
    std::vector<Child> brood_;              // solve: the children of the batch of nodes being expanded
    std::vector<std::uint32_t> laterKeep_;  // by slot: the moves of the later siblings of the node being expanded
    std::uint64_t laterSlots_ = 0;          // the slots below 64 with moves in laterKeep_
    std::vector<std::uint32_t> edgeBegin_, edges_, queue_;
    std::vector<int> dist_;
    std::vector<std::uint64_t> paths_;
};

}  // namespace puzzle::search
