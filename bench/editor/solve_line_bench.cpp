// Benchmarks of the editor's solver line (Google Benchmark, medians of 5 repetitions): the search the main thread
// runs after a drop on a board of up to 8 x 8, within its position budget, and the searches the solver thread runs
// for larger boards. The main thread's figure is what a drop can cost a frame.
// Run: build/editor_bench  (add --benchmark_filter=REGEX to pick some)
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "editor/SolveStatus.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {
using namespace puzzle;

// The hardest known 6 x 6 start (51 moves): its search finishes early, within the main thread's budget.
constexpr const char* kHardest51 =
    R"({"b":[{"x":3,"y":3,"w":2,"h":1},{"x":0,"y":3,"w":1,"h":3},{"x":1,"y":5,"w":2,"h":1},{"x":4,"y":4,"w":1,"h":2},{"x":1,"y":3,"w":1,"h":2},{"x":2,"y":3,"w":1,"h":2},{"x":5,"y":2,"w":1,"h":3},{"x":0,"y":2,"w":3,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":2,"y":0,"w":1,"h":2},{"x":4,"y":1,"w":2,"h":1},{"x":0,"y":0,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

// A 20 x 20 board with a few blocks in the start block's way: answered by the solver thread.
Board openBoard() {
    Board b;
    b.w = b.h = 20;
    b.exitX = 20;
    b.exitY = 10;
    b.blocks = {{0, 10, 2, 1}, {12, 9, 1, 3}, {10, 12, 2, 1}, {15, 8, 1, 3}, {14, 11, 3, 1}, {16, 5, 1, 3}};
    return b;
}

// A 20 x 20 board filled up: the start block in row 10 behind a wall of vertical blocks, rows of horizontal blocks
// above and below. Far more positions than fit the solver thread's memory: the line says where the search stopped.
Board crowdedBoard() {
    Board b;
    b.w = b.h = 20;
    b.exitX = 20;
    b.exitY = 10;
    b.blocks.push_back({0, 10, 2, 1});
    for (int x = 3; x < 20; x += 2) b.blocks.push_back({x, 9, 1, 3});
    for (int y : {0, 3, 6, 14, 17})
        for (int x = 0; x + 3 <= 20; x += 4) b.blocks.push_back({x + (y % 2), y, 3, 1});
    return b;
}

void solveWithin(benchmark::State& state, const Board& board, SearchOptions options) {
    Searcher searcher;
    Solution last;
    for (auto _ : state) {
        last = searcher.solve(board, options);
        benchmark::DoNotOptimize(last);
    }
    state.counters["expanded"] = double(last.expanded);
    state.counters["answered"] = last.complete ? 1 : 0;
    state.counters["moves"] = last.moves;
}

void MainThreadDropOnTheHardest6x6(benchmark::State& state) {
    solveWithin(state, boardOf(nlohmann::json::parse(kHardest51)), {Path::Auto, SolveStatus::kInlinePositions});
}
// The most a drop costs the main thread: an 8 x 8 board of free-running vertical blocks whose search reaches the
// main thread's budget, after which the board goes to the solver thread.
void MainThreadGivesUpOnAnOpen8x8(benchmark::State& state) {
    Board b;
    b.w = b.h = 8;
    b.exitX = 8;
    b.exitY = 3;
    b.blocks.push_back({0, 3, 2, 1});
    for (int x = 2; x < 8; ++x) b.blocks.push_back({x, 2, 1, 3});
    solveWithin(state, b, {Path::Auto, SolveStatus::kInlinePositions});
}
void SolverThreadOnAnOpen20x20Board(benchmark::State& state) { solveWithin(state, openBoard(), SolveStatus::workerOptions(openBoard())); }
void SolverThreadGivesUpOnACrowded20x20Board(benchmark::State& state) {
    solveWithin(state, crowdedBoard(), SolveStatus::workerOptions(crowdedBoard()));
}
}  // namespace

#define TAVREL_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
TAVREL_BENCH(MainThreadDropOnTheHardest6x6);
TAVREL_BENCH(MainThreadGivesUpOnAnOpen8x8);
TAVREL_BENCH(SolverThreadOnAnOpen20x20Board);
TAVREL_BENCH(SolverThreadGivesUpOnACrowded20x20Board);

BENCHMARK_MAIN();
