// Exploration tasks: sampling random boards and hill-climbing towards clusters whose hardest start needs more moves.
//
// Every board is graded by its whole cluster (every position reachable from it); a cluster is kept as the pool
// entry of its hardest start. Each task has its own seed and the results merge in task order, so the pool does not
// depend on the number of threads.
#include "levelgen/explore.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "levelgen/grading.h"
#include "levelgen/parallel.h"
#include "levelgen/progress.h"
#include "levelgen/random_boards.h"
#include "levelgen/rng.h"
#include "levelgen/teaching.h"
#include "levelgen/tiers.h"

namespace levelgen {

using puzzle::Board;

namespace {

struct Found {
    std::string key;
    PoolEntry entry;
};

struct TaskResult {
    std::vector<Found> found;
    ExploreStats stats;
};

// What a task works with: its results, its random numbers, its own searcher and graph, and the clusters it saw.
class Task {
public:
    Task(std::uint64_t seed, int phase, int index)
        : rng{taskSeed(seed, static_cast<std::uint64_t>(phase), static_cast<std::uint64_t>(index))} {}

    // Grades the board's whole cluster, counting it in the task's statistics.
    puzzle::ClusterGrade grade(const Board& b) {
        puzzle::SearchOptions opt;
        opt.maxPositions = kMaxClusterPositions;
        puzzle::ClusterGrade g = searcher.grade(b, opt);
        ++res.stats.graded;
        res.stats.positions += g.size;
        res.stats.largest = std::max(res.stats.largest, g.size);
        res.stats.tooLarge += g.complete ? 0 : 1;
        return g;
    }

    // True the first time the task meets a solvable cluster of at least minMoves moves.
    bool fresh(const puzzle::ClusterGrade& g, int minMoves) {
        return g.complete && g.solvable && g.hardestMoves >= minMoves && seen.insert(g.clusterKey).second;
    }

    // The pool entry of the cluster graded last; nullopt when it cannot be measured.
    std::optional<Found> entry(const puzzle::ClusterGrade& g, int lineage) {
        const ClusterMeasure m = measureGraded(searcher, g, graph);
        if (!m.ok) {
            return std::nullopt;
        }
        PoolEntry e;
        e.start = m.hardest;
        e.moves = m.measure.moves;
        e.difficulty = roundDifficulty(m.measure.difficulty);
        e.size = m.size;
        e.lineage = lineage;
        return Found{m.clusterKey, std::move(e)};
    }

    // Keeps the cluster graded last.
    void keep(const puzzle::ClusterGrade& g, int lineage) {
        if (std::optional<Found> f = entry(g, lineage)) {
            res.found.push_back(std::move(*f));
        }
    }

    TaskResult res;
    Rng rng;
    puzzle::Searcher searcher;

private:
    ClusterGraph graph;
    std::set<std::string> seen;
};

// Random boards with 1 to 8 blockers; keeps at most `perBucket` clusters per (moves, blocks).
TaskResult samplingTask(std::uint64_t seed, int index, int samples) {
    Task task(seed, 1, index);
    std::map<std::pair<int, int>, int> bucket;
    constexpr int perBucket = 4;
    for (int i = 0; i < samples; ++i) {
        const int blockers = 1 + task.rng.below(8);
        const Board b = randomBoard(task.rng, blockers);
        const puzzle::ClusterGrade g = task.grade(b);
        if (task.fresh(g, 2) && bucket[{g.hardestMoves, static_cast<int>(b.blocks.size())}]++ < perBucket) {
            task.keep(g, -1);
        }
    }
    return task.res;
}

// Random small boards (1 to 6 blockers) for the teaching pack: keeps the easy clusters whose hardest start teaches
// one of the ideas as its level of the pack, at most `perBucket` per (idea, par).
TaskResult teachingTask(std::uint64_t seed, int index, int samples) {
    Task task(seed, 3, index);
    std::map<std::pair<std::size_t, int>, int> bucket;
    constexpr int perBucket = 4;
    const std::vector<Idea>& ideas = teachingIdeas();
    for (int i = 0; i < samples; ++i) {
        const Board b = randomBoard(task.rng, 1 + task.rng.below(6));
        const puzzle::ClusterGrade g = task.grade(b);
        if (!task.fresh(g, 2)) {
            continue;
        }
        std::optional<Found> f = task.entry(g, -1);
        if (!f || f->entry.difficulty >= kBandFloor[1]) {
            continue;
        }
        const std::optional<Lesson> lesson = lessonOf(task.searcher, f->entry.start);
        for (std::size_t k = 0; lesson && k < ideas.size(); ++k) {
            if (teachingFault(*lesson, k).empty() && bucket[{k, f->entry.moves}]++ < perBucket) {
                task.res.found.push_back(std::move(*f));
                break;
            }
        }
    }
    return task.res;
}

// One hill climb: changes the board (removes, adds or replaces one or two blocks) and goes on from the result when
// its cluster's hardest start needs no fewer moves. Keeps every new cluster of at least kAllFrom moves, and of those
// from minMoves up at most one per (moves, blocks): they are many, and alike.
TaskResult climbingTask(std::uint64_t seed, int index, int steps, int minMoves, int patience) {
    constexpr int kAllFrom = 30;
    constexpr int kPerBucket = 1;
    Task task(seed, 2, index);
    Rng& rng = task.rng;
    std::map<std::pair<int, int>, int> bucket;
    Board current;
    int score = -1;
    int stall = 0;
    for (int it = 0; it < steps; ++it) {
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
                    removeRandomBlock(cand, rng);
                }
                if (op != 0) {
                    addRandomBlock(cand, rng);
                }
            }
        }
        const puzzle::ClusterGrade g = task.grade(cand);
        if (!g.complete || !g.solvable) {
            ++stall;
            continue;
        }
        if (task.fresh(g, minMoves) &&
            (g.hardestMoves >= kAllFrom || bucket[{g.hardestMoves, static_cast<int>(g.hardest.blocks.size())}]++ < kPerBucket)) {
            task.keep(g, index);
        }
        if (g.hardestMoves >= score) {
            stall = g.hardestMoves > score ? 0 : stall + 1;
            score = g.hardestMoves;
            // Go on from the hardest start, or now and then from another position of the same cluster: the next
            // changes then reach other neighbouring clusters.
            current = rng.below(3) == 0 ? task.searcher.lastClusterPosition(
                                              static_cast<std::size_t>(rng.below(static_cast<int>(task.searcher.lastClusterSize()))))
                                        : g.hardest;
        } else {
            ++stall;
        }
    }
    return task.res;
}

}  // namespace

std::vector<PoolEntry> explore(const ExploreOptions& o, ExploreStats& stats) {
    const int tasks = o.climbs + o.samplingTasks + o.teachingTasks;
    std::vector<TaskResult> results(static_cast<std::size_t>(tasks));
    std::atomic<int> done{0};
    {
        Progress progress(done, tasks, o.progress);
        // Climbs first (the long tasks), so that the short sampling tasks fill the end of the run. Results are kept
        // in the order teaching, sampling, climbs.
        parallelFor(tasks, std::max(1, o.threads), done, [&](int i, int /*worker*/) {
            const int teaching = o.teachingTasks;
            const int sampling = teaching + o.samplingTasks;
            if (i < o.climbs) {
                results[static_cast<std::size_t>(sampling + i)] = climbingTask(o.seed, i, o.climbSteps, 9, o.patience);
            } else if (i < o.climbs + o.samplingTasks) {
                results[static_cast<std::size_t>(teaching + i - o.climbs)] = samplingTask(o.seed, i - o.climbs, o.samples);
            } else {
                results[static_cast<std::size_t>(i - o.climbs - o.samplingTasks)] =
                    teachingTask(o.seed, i - o.climbs - o.samplingTasks, o.teachingSamples);
            }
        });
    }
    // Merge in task order: the first task to find a cluster keeps it.
    std::vector<PoolEntry> pool;
    std::unordered_set<std::string> keys;
    for (TaskResult& r : results) {
        stats.graded += r.stats.graded;
        stats.positions += r.stats.positions;
        stats.largest = std::max(stats.largest, r.stats.largest);
        stats.tooLarge += r.stats.tooLarge;
        for (Found& f : r.found) {
            if (keys.insert(f.key).second) {
                pool.push_back(std::move(f.entry));
            }
        }
    }
    return pool;
}

}  // namespace levelgen
