// Fuzz target of the level record reader: readRecord and parseRecord, then checkBoard and a bounded solve.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/board.h"
#include "puzzle/record.h"
#include "puzzle/solver.h"

namespace {
// Boards of at most this many cells are solved, each search stopping after kMaxPositions positions.
constexpr int kMaxSolvedCells = 36;
constexpr std::size_t kMaxPositions = 2000;

// Stops the run: the reader broke one of its own promises (libFuzzer keeps the input as a crash).
void require(bool promise) {
    if (!promise) std::abort();
}

// A found solution is a sequence of legal moves that ends on a solved board.
void checkSolution(const puzzle::Board& board, const puzzle::Solution& solution) {
    if (!solution.solvable) return;
    require(solution.moves == static_cast<int>(solution.path.size()));
    puzzle::Board played = board;
    for (const puzzle::Move& move : solution.path) require(puzzle::applyMove(played, move));
    require(puzzle::isSolved(played));
}

// Both state representations search the board; when both finish, they agree on the number of moves.
void solveBothWays(const puzzle::Board& board) {
    const auto mask = puzzle::solve(board, {puzzle::Path::Mask64, kMaxPositions});
    const auto general = puzzle::solve(board, {puzzle::Path::General, kMaxPositions});
    checkSolution(board, mask);
    checkSolution(board, general);
    if (mask.complete && general.complete) require(mask.moves == general.moves);
}

void checkAndSolve(const puzzle::Board& board) {
    if (!puzzle::checkBoard(board).empty() || board.w * board.h > kMaxSolvedCells) return;
    solveBothWays(board);
    require(puzzle::parseRecord(puzzle::writeRecord(board)) == board);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const puzzle::RecordReading reading = puzzle::readRecord(line);
    const auto parsed = puzzle::parseRecord(line);
    // Every record readRecord accepts, parseRecord reads to the same board.
    if (reading.accepted()) require(parsed && *parsed == reading.board);
    if (parsed) checkAndSolve(*parsed);
    return 0;
}
