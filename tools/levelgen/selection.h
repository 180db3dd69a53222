// Choosing the catalogue from the pool: five tiers by the difficulty measure, the teaching pack first, no
// near-copies anywhere.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "levelgen/pool.h"
#include "levelgen/tiers.h"

namespace levelgen {

// Lowest difficulty of easy 11-60: after the teaching pack the ramp starts again from boards like its middle ones.
inline constexpr double kEasyRampFloor = 1.5;

using Selection = std::array<std::vector<PoolEntry>, kTiers>;  // each tier's levels in level order

// Chooses 60 levels per tier; false with `error` when the pool cannot fill a tier or teach an idea.
//  - easy 1-10: for each teaching idea in turn, the smallest board (par, then blocks, then difficulty) that shows it
//    with a par no lower than the level before;
//  - expert: first its ten longest clusters, then the rest;
//  - every tier spread evenly over its band's difficulties (easy 11-60 from kEasyRampFloor up, above the first
//    lessons), each level the one nearest its target; at most three levels of a tier come from one hill climb;
//  - no level inside another or one block apart from another (near_copies.h);
//  - each tier ordered by difficulty, easy 1-10 in teaching order.
bool selectCatalogue(const std::vector<PoolEntry>& pool, Selection& out, std::string& error);

}  // namespace levelgen
