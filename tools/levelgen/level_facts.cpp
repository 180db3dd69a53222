// Facts of level records, found by grading each level's cluster.
#include "levelgen/level_facts.h"

#include <atomic>

#include "levelgen/grading.h"
#include "levelgen/near_copies.h"
#include "levelgen/parallel.h"
#include "levelgen/random_boards.h"

namespace levelgen {

std::string levelName(int tier, int number) {
    return std::string(kTierNames[static_cast<std::size_t>(tier)]) + " " + std::to_string(number);
}

// The pointers lead into `facts`, so they hold only while that vector lives and is not resized.
std::vector<const LevelFacts*> levelsOfTier(const std::vector<LevelFacts>& facts, int tier) {
    std::vector<const LevelFacts*> out;
    for (const LevelFacts& f : facts) {
        if (f.tier == tier) {
            out.push_back(&f);
        }
    }
    return out;
}

// The tests of the text and the board come before the costly grading of the cluster. The first
// that fails ends the work with its reason in `fault`, and what was found before then stays filled
// in.
LevelFacts levelFacts(int tier, int number, const std::string& line, puzzle::Searcher& searcher) {
    LevelFacts f;
    f.tier = tier;
    f.number = number;
    f.line = line;
    const auto board = puzzle::parseRecord(line);
    if (!board) {
        f.fault = "not a JSON object";
        return f;
    }
    f.board = *board;
    f.storedMoves = puzzle::parseStoredMoves(line).value_or(-1);
    f.signature = clusterSignature(f.board);
    f.mirrorSignature = clusterSignature(mirrored(f.board));
    if (const std::string why = puzzle::checkEditorRecord(f.board); !why.empty()) {
        f.fault = why;
        return f;
    }
    if (f.board.w != kSide || f.board.h != kSide) {
        f.fault = "not 6x6";
        return f;
    }
    // Writing the board again and comparing whole lines catches differences of text that parsing
    // alone would let pass.
    if (f.storedMoves < 0 || puzzle::writeRecord(f.board, f.storedMoves) != line) {
        f.fault = "not written as the level editor writes a record with its \"s\":{\"moves\":N}";
        return f;
    }
    if (puzzle::startHasClearPath(f.board)) {
        f.fault = "the start block can drive straight out";
        return f;
    }
    puzzle::SearchOptions options;
    options.maxPositions = kMaxClusterPositions;
    // The searcher keeps this cluster for buildClusterGraph below, so nothing may grade with it in
    // between.
    const puzzle::ClusterGrade g = searcher.grade(f.board, options);
    f.clusterSize = g.size;
    ClusterGraph graph;
    if (!g.complete || !g.solvable || !buildClusterGraph(searcher, graph)) {
        f.fault = g.complete ? "unsolvable" : "its cluster is too large to explore";
        return f;
    }
    f.clusterKey = g.clusterKey;
    const Measure m = measureAt(graph, 0);  // node 0 is the level's own start
    f.moves = m.moves;
    f.difficulty = m.difficulty;
    // Moves and difficulty are stored before these tests, so they stay readable beside the fault.
    if (!m.exact) {
        f.fault = "the walk's expected length did not converge";
    } else if (f.moves != f.storedMoves) {
        f.fault = "stores " + std::to_string(f.storedMoves) + " moves, needs " + std::to_string(f.moves);
    } else if (f.moves < 2) {
        f.fault = "fewer than 2 moves";
    }
    return f;
}

std::vector<LevelFacts> catalogueFacts(const CatalogueText& text, int threads) {
    // One job per record, tier by tier: if tier 0 has 60 records, job 60 is the first record of
    // tier 1.
    std::vector<std::pair<int, int>> jobs;
    for (int t = 0; t < kTiers; ++t) {
        for (std::size_t i = 0; i < text[static_cast<std::size_t>(t)].size(); ++i) {
            jobs.emplace_back(t, static_cast<int>(i));
        }
    }
    // Sized beforehand so that job j writes slot j alone: no lock is needed, and the order does
    // not depend on which worker finishes first.
    std::vector<LevelFacts> facts(jobs.size());
    std::atomic<int> done{0};
    // A searcher carries the last graded cluster from grade to buildClusterGraph, so workers
    // cannot share one.
    std::vector<puzzle::Searcher> searchers(static_cast<std::size_t>(std::max(1, threads)));
    parallelFor(static_cast<int>(jobs.size()), std::max(1, threads), done, [&](int j, int worker) {
        const auto [t, i] = jobs[static_cast<std::size_t>(j)];
        facts[static_cast<std::size_t>(j)] = levelFacts(t, i + 1, text[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)],
                                                        searchers[static_cast<std::size_t>(worker)]);
    });
    return facts;
}

}  // namespace levelgen
