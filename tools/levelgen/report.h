// What the generator prints about a catalogue: each tier's figures, and how the measure ranks its levels.
#pragma once

#include <cstdio>
#include <vector>

#include "levelgen/level_facts.h"

namespace levelgen {

// Per tier: difficulty and optimal moves (min, median, max); expert's ten longest and ten hardest.
void printSummary(const std::vector<LevelFacts>& facts, std::FILE* out);

// Every level with its moves, difficulty and the tier its difficulty falls in; the separation of neighbouring tiers
// (area under the curve), the measure's rank correlation with optimal moves and, per tier, with the level order;
// the levels whose difficulty lies in another tier's band.
void printRanking(const std::vector<LevelFacts>& facts, std::FILE* out);

}  // namespace levelgen
