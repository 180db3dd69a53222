// The rules every shipped catalogue keeps. Each rule returns one line per fault; a sound catalogue has none.
#pragma once

#include <string>
#include <vector>

#include "levelgen/level_facts.h"
#include "puzzle/solver.h"

namespace levelgen {

// Largest gap by which a difficulty may fall from one level to the next: the pool's rounding.
inline constexpr double kDifficultyTolerance = 1e-4;

// Sixty sound levels per tier (level_facts.h).
[[nodiscard]] std::vector<std::string> recordFaults(const std::vector<LevelFacts>& facts);

// Each level's difficulty strictly inside its tier's band.
[[nodiscard]] std::vector<std::string> bandFaults(const std::vector<LevelFacts>& facts);

// Within a tier, difficulty never falls from one level to the next (easy from level 11 on); optimal moves rise in
// the median from tier to tier; expert's ten longest average at least 46 moves and the catalogue's longest level is
// among expert's ten hardest.
[[nodiscard]] std::vector<std::string> orderFaults(const std::vector<LevelFacts>& facts);

// Easy 1-10 teach their ideas in order (teaching.h), par never falling.
[[nodiscard]] std::vector<std::string> teachingFaults(const std::vector<LevelFacts>& facts, puzzle::Searcher& searcher);

// No near-copies over the whole catalogue: no level inside another or one block apart (near_copies.h), no level's
// start in another level's cluster, no level the mirror image of a position of another's cluster.
[[nodiscard]] std::vector<std::string> nearCopyFaults(const std::vector<LevelFacts>& facts, puzzle::Searcher& searcher);

// Every rule above.
[[nodiscard]] std::vector<std::string> catalogueFaults(const std::vector<LevelFacts>& facts);

}  // namespace levelgen
