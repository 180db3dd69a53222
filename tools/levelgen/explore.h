// Exploration: random boards and hill climbs over boards, every board graded by its whole cluster; the clusters
// found make the pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "levelgen/pool.h"

namespace levelgen {

struct ExploreOptions {
    std::uint64_t seed = 20240604;
    int threads = 1;
    int samplingTasks = 8;       // tasks of random boards with 1 to 8 blockers
    int samples = 1500;          // boards per sampling task
    int teachingTasks = 8;       // tasks of random small boards for the teaching pack
    int teachingSamples = 3000;  // boards per teaching task
    int climbs = 64;             // hill climbs
    int climbSteps = 6000;       // boards graded per hill climb
    int patience = 300;          // steps without progress before a climb starts afresh
    bool progress = true;        // progress bar on standard error
};

struct ExploreStats {
    std::size_t graded = 0;     // boards graded
    std::size_t positions = 0;  // positions of all clusters graded
    std::size_t largest = 0;    // positions of the largest cluster graded
    std::size_t tooLarge = 0;   // clusters above kMaxClusterPositions, left out
};

// Explores from the seed; the pool holds one entry per cluster, in task order, the same for any number of threads.
[[nodiscard]] std::vector<PoolEntry> explore(const ExploreOptions& options, ExploreStats& stats);

}  // namespace levelgen
