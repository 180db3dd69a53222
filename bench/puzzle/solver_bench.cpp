// Benchmarks of the solver (Google Benchmark, medians of 5 repetitions): positions expanded per second, solving
// the whole committed catalogue, its 40 hardest levels, the hardest catalogue level and the hardest known 6x6 start
// (51 moves).
// Run: build/puzzle_bench  (add --benchmark_filter=REGEX to pick some; bench/puzzle/compare.sh runs it beside the
// benchmark of another commit)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace {

using namespace puzzle;

constexpr const char* kHardest51 =
    R"({"b":[{"x":3,"y":3,"w":2,"h":1},{"x":0,"y":3,"w":1,"h":3},{"x":1,"y":5,"w":2,"h":1},{"x":4,"y":4,"w":1,"h":2},{"x":1,"y":3,"w":1,"h":2},{"x":2,"y":3,"w":1,"h":2},{"x":5,"y":2,"w":1,"h":3},{"x":0,"y":2,"w":3,"h":1},{"x":3,"y":1,"w":1,"h":2},{"x":2,"y":0,"w":1,"h":2},{"x":4,"y":1,"w":2,"h":1},{"x":0,"y":0,"w":2,"h":1},{"x":3,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})";

struct Level {
    Board board;
    int moves;
};

const std::vector<Level>& catalogue() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> out;
        for (int d = 0; d < 5; ++d) {
            std::ifstream in(std::string(TAVREL_ASSET_DIR) + "/tavrel/" + std::to_string(d) + ".txt");
            for (std::string line; std::getline(in, line);) {
                if (const auto b = parseRecord(line)) {
                    out.push_back(Level{*b, parseStoredMoves(line).value_or(-1)});
                }
            }
        }
        return out;
    }();
    return levels;
}

const Level& hardestLevel() {
    static const Level hardest = [] {
        Level best{Board{}, -1};
        for (const Level& l : catalogue()) {
            if (l.moves > best.moves) {
                best = l;
            }
        }
        return best;
    }();
    return hardest;
}

// The 40 catalogue levels with the most moves, hardest first.
const std::vector<Level>& hardest40() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> out = catalogue();
        std::stable_sort(out.begin(), out.end(), [](const Level& a, const Level& b) { return a.moves > b.moves; });
        out.resize(std::min<std::size_t>(out.size(), 40));
        return out;
    }();
    return levels;
}

void solveBoard(benchmark::State& state, const Board& b, Path path) {
    Searcher s;
    SearchOptions opt;
    opt.path = path;
    std::size_t expanded = 0;
    int moves = 0;
    for (auto _ : state) {
        const Solution sol = s.solve(b, opt);
        expanded += sol.expanded;
        moves = sol.moves;
        benchmark::DoNotOptimize(sol.moves);
    }
    state.counters["moves"] = moves;
    state.counters["positions/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}

// Solving the hardest known start, 64-bit path and general path.
void BM_SolveHardestKnown51(benchmark::State& state) { solveBoard(state, *parseRecord(kHardest51), Path::Auto); }
void BM_SolveHardestKnown51General(benchmark::State& state) { solveBoard(state, *parseRecord(kHardest51), Path::General); }

// Solving the catalogue level with the most moves.
void BM_SolveHardestCatalogueLevel(benchmark::State& state) {
    if (hardestLevel().moves < 0) {
        state.SkipWithError("no catalogue");
        return;
    }
    solveBoard(state, hardestLevel().board, Path::Auto);
}

// Solving levels one after the other with one searcher.
void solveLevels(benchmark::State& state, const std::vector<Level>& levels) {
    Searcher s;
    std::size_t expanded = 0;
    for (auto _ : state) {
        for (const Level& l : levels) {
            const Solution sol = s.solve(l.board);
            expanded += sol.expanded;
            benchmark::DoNotOptimize(sol.moves);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["positions/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}

// Solving all catalogue levels, and the 40 hardest of them.
void BM_SolveWholeCatalogue(benchmark::State& state) { solveLevels(state, catalogue()); }
void BM_SolveHardest40(benchmark::State& state) { solveLevels(state, hardest40()); }

// Grading a whole cluster (enumeration, backward search from the solved positions, solution counts): the inner
// loop of the generator. positions/s counts every position of the cluster.
void BM_GradeCluster51(benchmark::State& state) {
    const Board b = *parseRecord(kHardest51);
    Searcher s;
    std::size_t positions = 0;
    for (auto _ : state) {
        const ClusterGrade g = s.grade(b);
        positions += g.size;
        benchmark::DoNotOptimize(g.hardestMoves);
    }
    state.counters["positions/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}

#define TAVREL_BENCH(fn) BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)
TAVREL_BENCH(BM_SolveHardestKnown51);
TAVREL_BENCH(BM_SolveHardestKnown51General);
TAVREL_BENCH(BM_SolveHardestCatalogueLevel);
TAVREL_BENCH(BM_SolveWholeCatalogue)->Unit(benchmark::kMillisecond);
TAVREL_BENCH(BM_SolveHardest40)->Unit(benchmark::kMillisecond);
TAVREL_BENCH(BM_GradeCluster51);

}  // namespace

BENCHMARK_MAIN();
