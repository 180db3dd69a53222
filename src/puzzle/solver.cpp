// Solver entry points: choice of state space, solve, cluster grading and enumeration, move checks.
#include "puzzle/solver.h"

#include <memory>
#include <utility>

#include "puzzle/search/explorer.h"
#include "puzzle/search/general_space.h"
#include "puzzle/search/mask_space.h"

namespace puzzle {

// Routes each search to an explorer specialised for the board's size and checks single moves
// without any search. The search entry points turn away a board that fails checkBoard, then
// dispatch picks the narrowest state space that holds it and hands its explorer to a callback. A
// Searcher keeps its explorers between calls, while the free functions build a temporary one.
// Grading also records which explorer it used, and the lastCluster methods read their answers from
// there.
struct Searcher::Impl {
    std::unique_ptr<search::Explorer<search::Mask64Space>> mask64;
    std::unique_ptr<search::Explorer<search::Mask128Space>> mask128;
    std::unique_ptr<search::Explorer<search::GeneralSpace<1>>> general1;
    std::unique_ptr<search::Explorer<search::GeneralSpace<2>>> general2;
    std::unique_ptr<search::Explorer<search::GeneralSpace<4>>> general4;
    std::unique_ptr<search::Explorer<search::GeneralSpace<8>>> general8;
    // A board of kMaxSide x kMaxSide holds at most 200 blocks of 5-bit positions, 12 to a word: 17 words.
    std::unique_ptr<search::Explorer<search::GeneralSpace<18>>> general18;
    // Points into one of the explorers above without owning it. Null until a grade call gets past
    // checkBoard.
    search::ExplorerBase* last = nullptr;

    template <class E>
    static E& get(std::unique_ptr<E>& p) {
        // Built on first use, so an Impl pays only for the state spaces its boards need.
        if (!p) {
            p = std::make_unique<E>();
        }
        return *p;
    }

    // Calls f(explorer) with the explorer of the board's state space. Precondition: checkBoard(board) is empty.
    template <class F>
    decltype(auto) dispatch(const Board& board, Path path, F&& f) {
        // The return type is deduced from all the returns below, so f must give the same type for
        // every explorer.
        if (path != Path::General && path != Path::Mask128 && search::Mask64Space::fits(board)) {
            return f(get(mask64));
        }
        if (path != Path::General && search::Mask128Space::fits(board)) {
            return f(get(mask128));
        }
        // The count is rounded up to the next width there is: 3 words use general4, 9 words use
        // general18.
        const int words = search::GeneralSpace<1>::wordsNeeded(board);
        if (words <= 1) {
            return f(get(general1));
        }
        if (words <= 2) {
            return f(get(general2));
        }
        if (words <= 4) {
            return f(get(general4));
        }
        if (words <= 8) {
            return f(get(general8));
        }
        return f(get(general18));
    }
};

Searcher::Searcher() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Searcher::~Searcher() = default;

Solution Searcher::solve(const Board& board, const SearchOptions& options) {
    if (!checkBoard(board).empty()) {
        return Solution{};
    }
    return impl_->dispatch(board, options.path, [&](auto& explorer) { return explorer.solve(board, options.maxPositions); });
}

ClusterGrade Searcher::grade(const Board& board, const SearchOptions& options) {
    // Cleared before the check, so a refused board reports cluster size 0 instead of the previous
    // cluster.
    impl_->last = nullptr;
    if (!checkBoard(board).empty()) {
        return ClusterGrade{};
    }
    // Block order is settled first, so boards differing only in that order are graded alike.
    const Board canon = canonical(board);
    return impl_->dispatch(canon, options.path, [&](auto& explorer) {
        impl_->last = &explorer;
        return explorer.grade(canon, options.maxPositions);
    });
}

std::size_t Searcher::lastClusterSize() const { return impl_->last ? impl_->last->clusterSize() : 0; }

// Needs i < lastClusterSize(), which also rules out a null `last`.
Board Searcher::lastClusterPosition(std::size_t i) const { return impl_->last->clusterPosition(i); }

int Searcher::lastClusterMoves(std::size_t i) const { return impl_->last->clusterMoves(i); }

Path autoPath(const Board& board) {
    // Must test in the same order as dispatch does for Path::Auto, or the two would disagree.
    if (search::Mask64Space::fits(board)) {
        return Path::Mask64;
    }
    return search::Mask128Space::fits(board) ? Path::Mask128 : Path::General;
}

std::size_t positionsWithin(const Board& board, std::size_t bytes) {
    Searcher::Impl impl;
    return impl.dispatch(board, Path::Auto, [&](const auto& explorer) { return bytes / explorer.bytesPerPosition(); });
}

bool isLegalMove(const Board& board, const Move& move) {
    if (move.block < 0 || static_cast<std::size_t>(move.block) >= board.blocks.size()) {
        return false;
    }
    const Block& b = board.blocks[static_cast<std::size_t>(move.block)];
    // A stale `from` is refused, and so is a move that goes nowhere.
    if (b.pos() != move.from || move.from == move.to) {
        return false;
    }
    const bool hor = b.horizontal();
    const int limit = (hor ? board.w : board.h) - b.length();
    if (move.to < 0 || move.to > limit) {
        return false;
    }
    // Cells swept along the lane, excluding the block's own cells.
    const int lo = std::min(move.from, move.to);
    // Length 2 from 0 to 3 gives cells 0 to 4, and so does 3 to 0. The block's own cells lie in
    // this range, hence the skip by index below.
    const int hi = std::max(move.from, move.to) + b.length() - 1;
    for (std::size_t i = 0; i < board.blocks.size(); ++i) {
        if (i == static_cast<std::size_t>(move.block)) {
            continue;
        }
        const Block& o = board.blocks[i];
        for (int c = lo; c <= hi; ++c) {
            const int x = hor ? c : b.x;
            const int y = hor ? b.y : c;
            if (o.x <= x && x < o.x + o.w && o.y <= y && y < o.y + o.h) {
                return false;
            }
        }
    }
    return true;
}

bool applyMove(Board& board, const Move& move) {
    if (!isLegalMove(board, move)) {
        return false;
    }
    board.blocks[static_cast<std::size_t>(move.block)].setPos(move.to);
    return true;
}

bool isSolved(const Board& board) {
    // The start block is two cells long: with exitX 6 it is home at column 4, covering 4 and 5.
    return !board.blocks.empty() && board.blocks.front().x == board.exitX - 2 && board.blocks.front().y == board.exitY;
}

Solution solve(const Board& board, const SearchOptions& options) {
    Searcher s;
    return s.solve(board, options);
}

ClusterGrade gradeCluster(const Board& board, const SearchOptions& options) {
    Searcher s;
    return s.grade(board, options);
}

std::vector<Board> enumerateCluster(const Board& board, const SearchOptions& options) {
    std::vector<Board> out;
    if (!checkBoard(board).empty()) {
        return out;
    }
    Searcher::Impl impl;
    impl.dispatch(board, options.path, [&](auto& explorer) {
        // The board goes in without canonical(), which keeps the caller's block order in the
        // results.
        explorer.enumerate(board, options.maxPositions, false);
        // Caps the result at maxPositions even if the explorer counts more nodes.
        const std::size_t n = std::min(explorer.nodeCount(), options.maxPositions);
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(explorer.clusterPosition(i));
        }
    });
    return out;
}

// A refused board yields a default ClusterGrade, whose key is empty.
std::string clusterKey(const Board& board, const SearchOptions& options) { return gradeCluster(board, options).clusterKey; }

}  // namespace puzzle
