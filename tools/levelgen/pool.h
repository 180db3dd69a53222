// The explored pool: one entry per cluster found by exploration, the cluster's hardest start with its grade. The
// catalogue is chosen from it; the committed pool file lets a rebuild skip the exploration.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "puzzle/board.h"

namespace levelgen {

struct PoolEntry {
    puzzle::Board start;    // the cluster's hardest start, canonical block order
    int moves = 0;          // its optimal moves
    double difficulty = 0;  // its difficulty, rounded to four decimals
    std::size_t size = 0;   // positions in the cluster
    int lineage = -1;       // the hill climb that found it, -1 for random sampling
};

// Writes the pool: a comment line `# ...` per line of `header`, then one line per entry:
//   <board text> <moves> <difficulty> <cluster size> <lineage>
void writePool(std::ostream& out, const std::vector<std::string>& header, const std::vector<PoolEntry>& pool);

// Reads a pool file; on a malformed line, returns false with `error` naming the line.
bool readPool(std::istream& in, std::vector<PoolEntry>& pool, std::string& error);

}  // namespace levelgen
