// What the catalogue check knows of one level record: whether it is a sound level, its optimal moves, its
// difficulty and its cluster.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "levelgen/catalogue_files.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace levelgen {

struct LevelFacts {
    int tier = 0;
    int number = 0;  // 1-based level number within the tier
    std::string line;
    std::string fault;  // why the record is no sound level; empty when it is one
    puzzle::Board board;
    int storedMoves = -1;  // "s"."moves"
    int moves = -1;        // optimal moves
    double difficulty = 0;
    std::size_t clusterSize = 0;
    std::string clusterKey;
    std::string signature;        // clusterSignature(board)
    std::string mirrorSignature;  // clusterSignature(mirrored(board))
};

// "easy 12", "expert 60".
[[nodiscard]] std::string levelName(int tier, int number);
[[nodiscard]] inline std::string levelName(const LevelFacts& f) { return levelName(f.tier, f.number); }

// The levels of one tier among the facts, in their order.
[[nodiscard]] std::vector<const LevelFacts*> levelsOfTier(const std::vector<LevelFacts>& facts, int tier);

// The facts of one record. A sound level is a 6x6 record as the level editor writes it, whose start block cannot
// drive straight out, whose stored moves are its optimal moves (at least 2), and whose cluster is explored whole.
[[nodiscard]] LevelFacts levelFacts(int tier, int number, const std::string& line, puzzle::Searcher& searcher);

// The facts of every record of a catalogue, in tier and line order, on `threads` threads.
[[nodiscard]] std::vector<LevelFacts> catalogueFacts(const CatalogueText& text, int threads);

}  // namespace levelgen
