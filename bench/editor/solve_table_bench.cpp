// The editor's solver on a seeded table of random boards (Google Benchmark): 30 solvable boards each at 7 x 7,
// 8 x 8 and 9 x 9 with 14 blocks, and a 9 x 9 board of 11 blocks needing 4 moves, each searched as the solver
// line does (a Mask64 board first within the main thread's budget, then on the worker within its memory).
// Counters per table: the boards answered, the slowest board's milliseconds and the largest heap peak of one
// board's search in MB; and every board searched within the worker's limit beside a search without a limit, with
// the boards whose answers differ. Run on one core: taskset -c 3 build/editor_table_bench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "editor/SolveStatus.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {
// Heap bytes in use and their peak since the last resetPeak, counted by the allocation functions below.
std::atomic<std::size_t> liveBytes{0}, peakBytes{0};

void countIn(void* p) {
    const std::size_t live = liveBytes += malloc_usable_size(p);
    for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {}
}
std::size_t resetPeak() { return peakBytes = liveBytes.load(); }
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    countIn(p);
    return p;
}
// The pointers come from std::malloc in operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p != nullptr) liveBytes -= malloc_usable_size(p);
    std::free(p);
}
#pragma GCC diagnostic pop
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {
using namespace puzzle;

struct Lcg {
    std::uint64_t s;
    int below(int n) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((s >> 33) % static_cast<std::uint64_t>(n));
    }
};

// A random board of `blocks` blocks (the start block among them) with the exit on the right of the start row.
Board randomBoard(Lcg& rng, int side, int blocks) {
    Board b;
    b.w = b.h = side;
    b.blocks.push_back({rng.below(side - 2), rng.below(side), 2, 1});
    b.exitX = side;
    b.exitY = b.blocks.front().y;
    const Block shapes[4] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};
    for (int tries = 0; tries < blocks * 50 && static_cast<int>(b.blocks.size()) < blocks; ++tries) {
        Block nb = shapes[rng.below(4)];
        nb.x = rng.below(side - nb.w + 1);
        nb.y = rng.below(side - nb.h + 1);
        b.blocks.push_back(nb);
        if (!checkBoard(b).empty()) b.blocks.pop_back();
    }
    return b;
}

// A horizontal block right of the start block in its row can never let it pass.
bool exitRowWalled(const Board& b) {
    const Block& start = b.blocks.front();
    return std::any_of(b.blocks.begin() + 1, b.blocks.end(),
                       [&](const Block& o) { return o.horizontal() && o.y == start.y && o.x > start.x; });
}

// The limit of the search that decides whether a candidate of the table is solvable: candidates it cannot decide
// are set aside (counted in the "undecided" counter).
constexpr std::size_t kDecideLimit = std::size_t{1} << 23;

struct Table {
    std::vector<Board> boards;
    int undecided = 0;
};

// The first 30 solvable boards of the seeded generator at one size, none with a clear way out from the start.
const Table& tableOf(int side) {
    static Table tables[3];
    Table& t = tables[side - 7];
    if (t.boards.empty()) {
        Lcg rng{static_cast<std::uint64_t>(side) * 1000003u};
        while (t.boards.size() < 30) {
            const Board b = randomBoard(rng, side, 14);
            if (b.blocks.size() < 14 || startHasClearPath(b) || exitRowWalled(b)) continue;
            const Solution s = solve(b, {Path::Auto, kDecideLimit});
            if (!s.complete) ++t.undecided;
            if (s.solvable) t.boards.push_back(b);
        }
    }
    return t;
}

// A 9 x 9 board of 11 blocks, 4 moves: the search of the worker as it was gave up on it at its position limit.
constexpr const char* kFourMoves9x9 =
    R"({"b":[{"x":2,"y":5,"w":2,"h":1},{"x":3,"y":1,"w":3,"h":1},{"x":0,"y":6,"w":1,"h":2},{"x":6,"y":5,"w":1,"h":2},{"x":5,"y":8,"w":2,"h":1},{"x":8,"y":3,"w":1,"h":3},{"x":5,"y":2,"w":1,"h":2},{"x":2,"y":2,"w":1,"h":2},{"x":3,"y":2,"w":1,"h":2},{"x":1,"y":5,"w":1,"h":2},{"x":7,"y":4,"w":1,"h":2}],"e":{"x":9,"y":5},"w":9,"h":9})";

// The answer the solver line ends with: the main thread's search of a Mask64 board, and when that does not
// finish, the worker's.
Solution solveAsTheLine(const Board& b) {
    if (autoPath(b) == Path::Mask64) {
        Solution now = solve(b, {Path::Auto, SolveStatus::kInlinePositions});
        if (now.complete) return now;
    }
    return solve(b, SolveStatus::workerOptions(b));
}

void solveTable(benchmark::State& state, const std::vector<Board>& boards, int undecided) {
    double slowestMs = 0, largestMB = 0;
    int answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (const Board& b : boards) {
            const std::size_t before = resetPeak();
            const auto t0 = std::chrono::steady_clock::now();
            const Solution s = solveAsTheLine(b);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            answered += s.complete && s.solvable ? 1 : 0;
            slowestMs = std::max(slowestMs, ms);
            largestMB = std::max(largestMB, static_cast<double>(peakBytes - before) / (1 << 20));
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["answered"] = answered;
    state.counters["undecided"] = undecided;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["largest_MB"] = largestMB;
}

void EditorTable(benchmark::State& state) {
    const Table& t = tableOf(static_cast<int>(state.range(0)));
    solveTable(state, t.boards, t.undecided);
}
void EditorFourMoves9x9(benchmark::State& state) { solveTable(state, {*parseRecord(kFourMoves9x9)}, 0); }

double msOf(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Every board of the three tables and the 9 x 9 example, searched within the worker's limit and without a limit,
// board by board in turns: the time of each in all (capped_ms, uncapped_ms) and the boards whose answers differ
// (a capped search that stopped where the one without a limit answered counts).
void EditorCappedAgainstUncapped(benchmark::State& state) {
    std::vector<Board> boards{*parseRecord(kFourMoves9x9)};
    for (int side = 7; side <= 9; ++side) boards.insert(boards.end(), tableOf(side).boards.begin(), tableOf(side).boards.end());
    double cappedMs = 0, uncappedMs = 0;
    int differ = 0;
    for (auto _ : state) {
        cappedMs = uncappedMs = 0;
        differ = 0;
        for (const Board& b : boards) {
            auto t0 = std::chrono::steady_clock::now();
            const Solution capped = solve(b, SolveStatus::workerOptions(b));
            cappedMs += msOf(t0);
            t0 = std::chrono::steady_clock::now();
            const Solution free = solve(b);
            uncappedMs += msOf(t0);
            differ += capped.complete != free.complete || capped.moves != free.moves ? 1 : 0;
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["capped_ms"] = cappedMs;
    state.counters["uncapped_ms"] = uncappedMs;
    state.counters["differ"] = differ;
}
}  // namespace

BENCHMARK(EditorTable)->DenseRange(7, 9)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(EditorFourMoves9x9)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(EditorCappedAgainstUncapped)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
