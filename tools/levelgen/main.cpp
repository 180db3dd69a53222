// levelgen: makes the five level catalogues assets/tavrel/0.txt .. 4.txt from a seed, graded by optimal moves.
//
// Work, all deterministic from the seed whatever the number of threads (fixed tasks, merged in task order):
//  1. sampling: random 6x6 boards with 1 to 8 blockers; each is graded by its whole cluster (every position
//     reachable from it, searched backwards from its solved positions), which gives the cluster's hardest start;
//  2. climbing: hill climbs over boards (add, remove or replace blocks, accept when the cluster's hardest start
//     does not get easier), recording every cluster they grade;
//  3. selection: one level per cluster (the cluster's hardest start); expert takes the hardest clusters found,
//     the other difficulties spread over move bands below it (medium with a rising cap on blocks); near-copies (one block added, removed or
//     moved) are skipped; levels are ordered by moves, then blocks, then more optimal solutions first.
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/solver.h"

#ifndef TAVREL_ASSET_DIR
#define TAVREL_ASSET_DIR "assets"
#endif

namespace {

using namespace puzzle;

constexpr int kSide = 6;
constexpr int kExitRow = 3;
constexpr int kLevels = 60;
constexpr int kDifficulties = 5;

// SplitMix64: small, fast and the same on every platform (the standard distributions are not).
struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform integer in 0..n-1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

std::uint64_t taskSeed(std::uint64_t seed, std::uint64_t phase, std::uint64_t task) {
    Rng r{seed ^ (phase * 0xD1B54A32D192ED03ull) ^ (task * 0x8CB92BA72F3D8DD7ull)};
    r.next();
    return r.next();
}

// One cluster found: its hardest start and what grades it.
struct Candidate {
    std::string key;  // cluster key
    Board board;      // the cluster's hardest start, canonical block order
    int moves = 0;
    int blocks = 0;
    std::uint64_t solutions = 0;
    std::size_t size = 0;
    int lineage = -1;  // climbing task that found it, -1 for sampling
};

constexpr Block kShapes[4] = {{0, 0, 2, 1}, {0, 0, 1, 2}, {0, 0, 3, 1}, {0, 0, 1, 3}};

bool fitsFree(const Board& b, const Block& nb) {
    if (nb.x < 0 || nb.y < 0 || nb.x + nb.w > b.w || nb.y + nb.h > b.h) {
        return false;
    }
    for (const Block& o : b.blocks) {
        if (nb.x < o.x + o.w && o.x < nb.x + nb.w && nb.y < o.y + o.h && o.y < nb.y + nb.h) {
            return false;
        }
    }
    return true;
}

bool addRandomBlock(Board& b, Rng& rng) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        Block nb = kShapes[rng.below(4)];
        nb.x = rng.below(b.w - nb.w + 1);
        nb.y = rng.below(b.h - nb.h + 1);
        if (fitsFree(b, nb)) {
            b.blocks.push_back(nb);
            return true;
        }
    }
    return false;
}

Board randomBoard(Rng& rng, int blockers) {
    Board b;
    b.w = kSide;
    b.h = kSide;
    b.exitX = kSide;
    b.exitY = kExitRow;
    b.blocks.push_back(Block{rng.below(kSide - 2), kExitRow, 2, 1});
    for (int i = 0; i < blockers; ++i) {
        addRandomBlock(b, rng);
    }
    return b;
}

// Grades a board and returns the candidate of its cluster, or nothing when it is unsolvable, too big or too easy.
bool gradeInto(Searcher& searcher, const Board& b, const SearchOptions& opt, int minMoves, int lineage, ClusterGrade& g, Candidate& out) {
    g = searcher.grade(b, opt);
    if (!g.complete || !g.solvable || g.hardestMoves < minMoves) {
        return false;
    }
    out.key = g.clusterKey;
    out.board = g.hardest;
    out.moves = g.hardestMoves;
    out.blocks = static_cast<int>(g.hardest.blocks.size());
    out.solutions = g.solutions;
    out.size = g.size;
    out.lineage = lineage;
    return true;
}

struct TaskResult {
    std::vector<Candidate> found;
    std::size_t graded = 0;
    std::size_t positions = 0;
};

// Phase 1: random boards with 1 to 8 blockers; keeps at most `perBucket` clusters per (moves, blocks).
TaskResult samplingTask(std::uint64_t seed, int task, int samples) {
    TaskResult res;
    Rng rng{taskSeed(seed, 1, static_cast<std::uint64_t>(task))};
    Searcher searcher;
    SearchOptions opt;
    opt.maxPositions = 6000;
    std::set<std::string> seen;
    std::map<std::pair<int, int>, int> bucket;
    constexpr int perBucket = 12;
    ClusterGrade g;
    for (int i = 0; i < samples; ++i) {
        const int blockers = 1 + rng.below(8);
        const Board b = randomBoard(rng, blockers);
        Candidate c;
        const bool ok = gradeInto(searcher, b, opt, 2, -1, g, c);
        ++res.graded;
        res.positions += g.size;
        if (!ok || !seen.insert(c.key).second) {
            continue;
        }
        int& n = bucket[{c.moves, c.blocks}];
        if (n < perBucket) {
            ++n;
            res.found.push_back(std::move(c));
        }
    }
    return res;
}

// Phase 2: one hill climb on the hardest start of the cluster; records every cluster of >= minMoves it grades.
TaskResult climbingTask(std::uint64_t seed, int task, int iterations, int minMoves, std::size_t cap, int patience) {
    TaskResult res;
    Rng rng{taskSeed(seed, 2, static_cast<std::uint64_t>(task))};
    Searcher searcher;
    SearchOptions opt;
    opt.maxPositions = cap;
    std::set<std::string> seen;
    Board current;
    int score = -1;
    int stall = 0;
    ClusterGrade g;
    for (int it = 0; it < iterations; ++it) {
        Board cand;
        if (score < 0 || stall > patience) {
            cand = randomBoard(rng, 8 + rng.below(6));
            score = -1;
            stall = 0;
        } else {
            cand = current;
            const int op = rng.below(3);  // 0 remove, 1 add, 2 replace
            const int count = 1 + rng.below(2);
            for (int m = 0; m < count; ++m) {
                if (op != 1 && cand.blocks.size() > 3) {
                    cand.blocks.erase(cand.blocks.begin() + 1 + rng.below(static_cast<int>(cand.blocks.size()) - 1));
                }
                if (op != 0) {
                    addRandomBlock(cand, rng);
                }
            }
        }
        Candidate c;
        const bool ok = gradeInto(searcher, cand, opt, 0, task, g, c);
        ++res.graded;
        res.positions += g.size;
        if (!ok) {
            ++stall;
            continue;
        }
        if (c.moves >= minMoves && seen.insert(c.key).second) {
            res.found.push_back(c);
        }
        if (c.moves >= score) {
            stall = c.moves > score ? 0 : stall + 1;
            score = c.moves;
            // Go on from the hardest start, or now and then from another position of the same cluster: the next
            // changes then reach other neighbouring clusters.
            current = rng.below(3) == 0
                          ? searcher.lastClusterPosition(static_cast<std::size_t>(rng.below(static_cast<int>(searcher.lastClusterSize()))))
                          : c.board;
        } else {
            ++stall;
        }
    }
    return res;
}

// Runs fn(i) for i in 0..count-1 on `threads` threads; `done` counts finished tasks.
template <class Fn>
void parallelFor(int count, int threads, std::atomic<int>& done, Fn&& fn) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                fn(i);
                ++done;
            }
        });
    }
    for (std::thread& th : pool) {
        th.join();
    }
}

// Progress bar on standard error while it lives; `done`/`total` counts finished tasks. On a terminal the bar is
// redrawn in place; otherwise (a log file) one line is written per tenth of the work.
class Progress {
public:
    Progress(const std::atomic<int>& done, int total, bool enabled)
        : done_(done), total_(total), tty_(isatty(2) != 0), start_(std::chrono::steady_clock::now()) {
        if (enabled) {
            thread_ = std::thread([this] { run(); });
        }
    }
    ~Progress() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
            draw(done_.load());
            if (tty_) {
                std::fputc('\n', stderr);
            }
        }
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    [[nodiscard]] double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
    void run() {
        int shownTenth = -1;
        while (!stop_) {
            const int d = done_.load();
            const int tenth = total_ > 0 ? d * 10 / total_ : 10;
            if (tty_ || tenth != shownTenth) {
                draw(d);
                shownTenth = tenth;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    void draw(int d) const {
        constexpr int width = 40;
        const int filled = total_ > 0 ? d * width / total_ : width;
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(width, '.');
        std::fprintf(stderr, "%s[%s] %3d%%  %d/%d tasks  %6.1f s%s", tty_ ? "\r" : "", bar.c_str(), total_ > 0 ? d * 100 / total_ : 100, d,
                     total_, seconds(), tty_ ? "" : "\n");
        std::fflush(stderr);
    }

    const std::atomic<int>& done_;
    int total_;
    bool tty_;
    std::chrono::steady_clock::time_point start_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Blocks as a sorted set, for the near-copy test.
std::vector<std::tuple<int, int, int, int>> blockSet(const Board& b) {
    std::vector<std::tuple<int, int, int, int>> s;
    for (const Block& bl : b.blocks) {
        s.emplace_back(bl.x, bl.y, bl.w, bl.h);
    }
    std::sort(s.begin(), s.end());
    return s;
}

// True when two boards differ by at most one block added, removed or moved (symmetric difference <= 2 blocks
// between equally many blocks, <= 1 otherwise): a player would take them for the same puzzle.
bool nearCopy(const std::vector<std::tuple<int, int, int, int>>& a, const std::vector<std::tuple<int, int, int, int>>& b) {
    std::vector<std::tuple<int, int, int, int>> diff;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(diff));
    return diff.size() <= (a.size() == b.size() ? 2u : 1u);
}

struct Selection {
    std::vector<std::vector<Candidate>> levels = std::vector<std::vector<Candidate>>(kDifficulties);
    std::vector<std::pair<int, int>> bands = std::vector<std::pair<int, int>>(kDifficulties);
};

class Selector {
public:
    Selector(std::vector<Candidate> pool, std::uint64_t seed) : pool_(std::move(pool)), rng_{taskSeed(seed, 3, 0)} {
        used_.assign(pool_.size(), false);
        for (std::size_t i = 0; i < pool_.size(); ++i) {
            byMoves_[pool_[i].moves].push_back(i);
            sets_.push_back(blockSet(pool_[i].board));
        }
    }

    // True when candidate i may join: unused, no near-copy of a chosen level, lineage used fewer than maxPerLineage.
    bool allowed(std::size_t i, int maxPerLineage) const {
        if (used_[i]) {
            return false;
        }
        const Candidate& c = pool_[i];
        if (c.lineage >= 0) {
            const auto it = lineageUse_.find(c.lineage);
            if (it != lineageUse_.end() && it->second >= maxPerLineage) {
                return false;
            }
        }
        for (std::size_t j : chosen_) {
            if (pool_[j].blocks + 1 >= c.blocks && c.blocks + 1 >= pool_[j].blocks && nearCopy(sets_[i], sets_[j])) {
                return false;
            }
        }
        return true;
    }

    // Starts a new difficulty: the lineage limits count per difficulty.
    void nextDifficulty() { lineageUse_.clear(); }

    void take(std::size_t i, std::vector<Candidate>& into) {
        used_[i] = true;
        chosen_.push_back(i);
        if (pool_[i].lineage >= 0) {
            ++lineageUse_[pool_[i].lineage];
        }
        into.push_back(pool_[i]);
    }

    // Expert: the hardest clusters, at most maxPerLineage from one climb.
    void hardest(int count, int maxPerLineage, std::vector<Candidate>& into) {
        std::vector<std::size_t> order(pool_.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const Candidate& x = pool_[a];
            const Candidate& y = pool_[b];
            return std::tie(y.moves, x.solutions, x.key) < std::tie(x.moves, y.solutions, y.key);
        });
        for (std::size_t i : order) {
            if (static_cast<int>(into.size()) >= count) {
                break;
            }
            if (allowed(i, maxPerLineage)) {
                take(i, into);
            }
        }
    }

    // One level of exactly `moves` moves (or the nearest move count inside [lo, hi]), chosen at random among the
    // allowed candidates with at most maxBlocks blocks; prefers the fewest blocks when fewestBlocks is set.
    bool pick(int moves, int lo, int hi, int maxBlocks, bool fewestBlocks, int maxPerLineage, std::vector<Candidate>& into) {
        for (int delta = 0; delta <= hi - lo; ++delta) {
            for (int side = 0; side < (delta == 0 ? 1 : 2); ++side) {
                const int m = side == 0 ? moves - delta : moves + delta;
                if (m < lo || m > hi) {
                    continue;
                }
                const auto it = byMoves_.find(m);
                if (it == byMoves_.end()) {
                    continue;
                }
                // Random order (fewest blocks first when asked); the first allowed candidate wins.
                std::vector<std::pair<std::uint64_t, std::size_t>> order;
                for (std::size_t i : it->second) {
                    if (pool_[i].blocks <= maxBlocks && !used_[i]) {
                        const std::uint64_t r = rng_.next() >> 8;
                        order.emplace_back(fewestBlocks ? (static_cast<std::uint64_t>(pool_[i].blocks) << 56) | r : r, i);
                    }
                }
                std::sort(order.begin(), order.end());
                std::size_t best = pool_.size();
                for (const auto& [r, i] : order) {
                    if (allowed(i, maxPerLineage)) {
                        best = i;
                        break;
                    }
                }
                if (best == pool_.size()) {
                    continue;
                }
                take(best, into);
                return true;
            }
        }
        return false;
    }

    // Candidates with exactly `moves` moves and `blocks` blocks, allowed.
    bool pickExact(int moves, int blocks, std::vector<Candidate>& into) {
        const auto it = byMoves_.find(moves);
        if (it == byMoves_.end()) {
            return false;
        }
        for (std::size_t i : it->second) {
            if (pool_[i].blocks == blocks && allowed(i, 1 << 30)) {
                take(i, into);
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Candidate> pool_;
    Rng rng_;
    std::vector<bool> used_;
    std::vector<std::size_t> chosen_;
    std::map<int, std::vector<std::size_t>> byMoves_;
    std::vector<std::vector<std::tuple<int, int, int, int>>> sets_;
    std::map<int, int> lineageUse_;
};

// Level order inside a difficulty: moves, then blocks, then more optimal solutions first (fewer is harder).
void orderLevels(std::vector<Candidate>& levels) {
    std::sort(levels.begin(), levels.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.moves, a.blocks, b.solutions, a.key) < std::tie(b.moves, b.blocks, a.solutions, b.key);
    });
}

Selection select(std::vector<Candidate> pool, std::uint64_t seed, int perClimb, std::string& error) {
    Selection sel;
    Selector s(std::move(pool), seed);
    // Expert: the 60 hardest clusters found, at most perClimb from one climb.
    s.hardest(kLevels, perClimb, sel.levels[4]);
    if (static_cast<int>(sel.levels[4].size()) < kLevels) {
        error = "not enough hard clusters for expert";
        return sel;
    }
    int expertMin = 1000, expertMax = 0;
    for (const Candidate& c : sel.levels[4]) {
        expertMin = std::min(expertMin, c.moves);
        expertMax = std::max(expertMax, c.moves);
    }
    sel.bands[4] = {expertMin, expertMax};
    // Easy: 2 to 8 moves, few blocks; the first three levels teach: one blocker, then two, then three.
    sel.bands[0] = {2, 8};
    // The rest of the range up to expert is split in three bands of (nearly) equal width.
    const int lo = 9;
    const int width = expertMin - lo;
    sel.bands[1] = {lo, lo + width / 3 - 1};
    sel.bands[2] = {lo + width / 3, lo + 2 * width / 3 - 1};
    sel.bands[3] = {lo + 2 * width / 3, expertMin - 1};

    s.nextDifficulty();
    std::vector<Candidate>& easy = sel.levels[0];
    for (int blocks = 2; blocks <= 4; ++blocks) {
        if (!s.pickExact(2, blocks, easy)) {
            error = "no 2-move level with " + std::to_string(blocks) + " blocks";
            return sel;
        }
    }
    // Move counts of the other 57 easy levels: a gentle ramp, more levels at the upper end.
    const int easyCounts[] = {0, 0, 0, 4, 7, 9, 11, 12, 14};  // index = moves, sums to 57
    for (int m = 3; m <= 8; ++m) {
        for (int k = 0; k < easyCounts[m]; ++k) {
            if (!s.pick(m, 2, 8, 2 + m, true, 2, easy)) {
                error = "not enough easy levels";
                return sel;
            }
        }
    }
    for (int d = 1; d <= 3; ++d) {
        s.nextDifficulty();
        const auto [blo, bhi] = sel.bands[static_cast<std::size_t>(d)];
        for (int i = 0; i < kLevels; ++i) {
            const int target = blo + i * (bhi - blo + 1) / kLevels;
            // Medium eases the step from easy (at most 6 blocks): its cap on blocks rises from 7 to 13.
            const int maxBlocks = d == 1 ? 7 + i * 7 / kLevels : 99;
            auto& into = sel.levels[static_cast<std::size_t>(d)];
            if (!s.pick(target, blo, bhi, maxBlocks, false, 3, into) && !s.pick(target, blo, bhi, 99, false, 3, into)) {
                error = "not enough levels for difficulty " + std::to_string(d);
                return sel;
            }
        }
    }
    for (auto& lv : sel.levels) {
        orderLevels(lv);
    }
    return sel;
}

int median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the five level catalogues tavrel/0..4 (60 levels each) graded by optimal moves."};
    std::uint64_t seed = 20240604;
    std::string out = std::string(TAVREL_ASSET_DIR);
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int samplingTasks = 8, samples = 1500;
    int climbTasks = 32, climbIterations = 6000;
    bool quiet = false;
    std::size_t climbCap = 8000;
    int patience = 300;
    int perClimb = 3;
    std::string dumpPool;
    app.add_option("--seed", seed, "seed of the whole generation")->capture_default_str();
    app.add_option("--out", out, "asset dir; the catalogues go to OUT/tavrel/0.txt .. 4.txt")->capture_default_str();
    app.add_option("--threads", threads, "worker threads (the output does not depend on it)")->capture_default_str();
    app.add_option("--climbs", climbTasks, "number of hill climbs")->capture_default_str();
    app.add_option("--climb-steps", climbIterations, "boards graded per hill climb")->capture_default_str();
    app.add_option("--climb-cap", climbCap, "largest cluster a climb grades")->capture_default_str();
    app.add_option("--patience", patience, "steps without progress before a climb restarts")->capture_default_str();
    app.add_option("--per-climb", perClimb, "most expert levels taken from one climb")->capture_default_str();
    app.add_option("--dump-pool", dumpPool, "write every cluster found to this file (lineage, moves, solutions, size, record)");
    app.add_flag("--quiet", quiet, "no progress bar");
    CLI11_PARSE(app, argc, argv);
    threads = std::max(1, threads);

    const auto t0 = std::chrono::steady_clock::now();
    std::vector<TaskResult> results(static_cast<std::size_t>(samplingTasks + climbTasks));
    std::atomic<int> done{0};
    {
        std::fprintf(stderr, "levelgen: seed %llu, %d threads, %d sampling tasks x %d boards, %d climbs x %d steps\n",
                     static_cast<unsigned long long>(seed), threads, samplingTasks, samples, climbTasks, climbIterations);
        Progress progress(done, samplingTasks + climbTasks, !quiet);
        // Climbs first (the long tasks), so that the short sampling tasks fill the end of the run.
        parallelFor(samplingTasks + climbTasks, threads, done, [&](int i) {
            if (i < climbTasks) {
                results[static_cast<std::size_t>(samplingTasks + i)] = climbingTask(seed, i, climbIterations, 9, climbCap, patience);
            } else {
                results[static_cast<std::size_t>(i - climbTasks)] = samplingTask(seed, i - climbTasks, samples);
            }
        });
    }
    const double searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

    // Merge in task order: the first task to find a cluster keeps it.
    std::vector<Candidate> pool;
    std::unordered_map<std::string, std::size_t> index;
    std::size_t graded = 0, positions = 0;
    for (TaskResult& r : results) {
        graded += r.graded;
        positions += r.positions;
        for (Candidate& c : r.found) {
            if (index.emplace(c.key, pool.size()).second) {
                pool.push_back(std::move(c));
            }
        }
    }
    if (!dumpPool.empty()) {
        std::ofstream os(dumpPool);
        for (const Candidate& c : pool) {
            os << c.lineage << ' ' << c.moves << ' ' << c.solutions << ' ' << c.size << ' ' << writeRecord(c.board) << '\n';
        }
    }
    std::string error;
    const Selection sel = select(std::move(pool), seed, perClimb, error);
    if (!error.empty()) {
        std::fprintf(stderr, "levelgen: %s (found %zu clusters); raise --climbs or --climb-steps\n", error.c_str(), index.size());
        return 1;
    }

    const std::filesystem::path dir = std::filesystem::path(out) / "tavrel";
    std::filesystem::create_directories(dir);
    for (int d = 0; d < kDifficulties; ++d) {
        const std::filesystem::path file = dir / (std::to_string(d) + ".txt");
        std::ofstream os(file, std::ios::binary);
        for (const Candidate& c : sel.levels[static_cast<std::size_t>(d)]) {
            os << writeRecord(c.board, c.moves) << '\n';
        }
        if (!os) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "levelgen: graded %zu boards (%zu positions), %zu distinct clusters, search %.1f s\n", graded, positions,
                 index.size(), searchSeconds);
    const char* names[] = {"easy", "medium", "advanced", "hard", "expert"};
    for (int d = 0; d < kDifficulties; ++d) {
        std::vector<int> moves;
        for (const Candidate& c : sel.levels[static_cast<std::size_t>(d)]) {
            moves.push_back(c.moves);
        }
        std::fprintf(stderr, "  %d %-8s band %2d..%2d  moves min %2d median %2d max %2d\n", d, names[d],
                     sel.bands[static_cast<std::size_t>(d)].first, sel.bands[static_cast<std::size_t>(d)].second,
                     *std::min_element(moves.begin(), moves.end()), median(moves), *std::max_element(moves.begin(), moves.end()));
    }
    std::fprintf(stderr, "levelgen: wrote %s/{0..4}.txt in %.1f s\n", dir.string().c_str(), seconds);
    return 0;
}
