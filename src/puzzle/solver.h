// Solver of the sliding-block puzzle: optimal solutions by breadth-first search, cluster enumeration and grading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/board.h"

namespace puzzle {

// One move: block index in Board::blocks slid from position `from` to position `to` along its axis
// (column of the lower-left cell for a horizontal block, row for a vertical one).
struct Move {
    int block = 0;
    int from = 0;
    int to = 0;

    friend constexpr bool operator==(const Move&, const Move&) = default;
};

// Result of solve: `moves` is the minimum number of moves (-1 when unsolvable) and `path` one optimal sequence,
// whose last move brings the start block to column exitX - 2. `expanded` counts positions expanded by the search.
struct Solution {
    bool solvable = false;
    int moves = -1;
    std::vector<Move> path;
    std::size_t expanded = 0;
    bool complete = true;  // false when the search stopped at SearchOptions::maxPositions without an answer
};

// Which state representation the search uses. Auto takes Mask64 when the board is at most 8 x 8 and the packed
// positions fit in 64 bits (every 6x6 board does), else Mask128 when it is at most 9 x 9 and they fit, else General
// (any board up to kMaxSide x kMaxSide).
enum class Path { Auto, Mask64, General, Mask128 };

// Options of every search. Mask64 on a board that does not fit falls back to Mask128, Mask128 to General.
struct SearchOptions {
    Path path = Path::Auto;
    std::size_t maxPositions = std::size_t{1} << 26;  // stop after storing this many positions
};

// The path Auto picks for a board (Mask64, Mask128 or General). Precondition: checkBoard(board) is empty.
[[nodiscard]] Path autoPath(const Board& board);

// The most positions a search of the board may store (SearchOptions::maxPositions) within `bytes` of memory,
// counting what its buffers can grow to. Precondition: checkBoard(board) is empty.
[[nodiscard]] std::size_t positionsWithin(const Board& board, std::size_t bytes);

// True when the move is legal on the board: valid block index, `from` is its position, and every cell it slides
// over is inside the board and free. Does not change the board.
[[nodiscard]] bool isLegalMove(const Board& board, const Move& move);

// Applies a move when it is legal (isLegalMove) and returns true; returns false and leaves the board unchanged
// otherwise.
bool applyMove(Board& board, const Move& move);

// True when the start block stands at its goal column exitX - 2 in row exitY.
[[nodiscard]] bool isSolved(const Board& board);

// Minimum number of moves from the board to a solved position and one optimal move sequence, by breadth-first
// search. A board that fails checkBoard, or whose start block cannot reach the exit, is unsolvable.
[[nodiscard]] Solution solve(const Board& board, const SearchOptions& options = {});

// Grade of the cluster of a board (every position reachable from it): found by enumerating the cluster, then
// searching backwards from all its solved positions.
struct ClusterGrade {
    bool solvable = false;         // the cluster holds a solved position
    bool complete = true;          // false when the cluster has more than SearchOptions::maxPositions positions
    int startMoves = -1;           // minimum moves of the given board (-1 when unsolvable)
    int hardestMoves = -1;         // minimum moves of the cluster's hardest start (-1 when unsolvable)
    Board hardest;                 // one hardest start (the least packed key among them), blocks in canonical order
    std::size_t size = 0;          // positions in the cluster
    std::size_t goals = 0;         // solved positions in the cluster
    std::size_t hardestCount = 0;  // positions of the cluster that need hardestMoves moves
    std::uint64_t solutions = 0;   // distinct optimal move sequences from `hardest` (saturates at 2^64 - 1)
    std::string clusterKey;        // equal for two boards exactly when they are in one cluster
};

// Reusable search buffers: one Searcher per thread saves allocations when many boards are searched.
// Not thread-safe; the results do not depend on earlier calls.
class Searcher {
public:
    Searcher();
    ~Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    // As the free function solve.
    [[nodiscard]] Solution solve(const Board& board, const SearchOptions& options = {});
    // As the free function gradeCluster.
    [[nodiscard]] ClusterGrade grade(const Board& board, const SearchOptions& options = {});
    // Number of positions of the cluster stored by the last grade call (its size).
    [[nodiscard]] std::size_t lastClusterSize() const;
    // Position i (0 <= i < lastClusterSize(), in breadth-first order from the graded board, canonical block order)
    // of the cluster of the last grade call.
    [[nodiscard]] Board lastClusterPosition(std::size_t i) const;
    // Minimum moves of position i of the last grade call (-1 when unsolvable).
    [[nodiscard]] int lastClusterMoves(std::size_t i) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Grades the cluster of the board (see ClusterGrade). A board that fails checkBoard gives solvable = false, size 0.
[[nodiscard]] ClusterGrade gradeCluster(const Board& board, const SearchOptions& options = {});

// Every position of the board's cluster, the board itself first, then in breadth-first order, blocks in the
// board's own order. Stops after options.maxPositions positions. A board that fails checkBoard gives {}.
[[nodiscard]] std::vector<Board> enumerateCluster(const Board& board, const SearchOptions& options = {});

// Key of the board's cluster (as ClusterGrade::clusterKey), enumerating the cluster; "" when checkBoard fails.
[[nodiscard]] std::string clusterKey(const Board& board, const SearchOptions& options = {});

}  // namespace puzzle
