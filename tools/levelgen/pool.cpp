// Pool file: writing and reading.
#include "levelgen/pool.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "levelgen/board_text.h"

namespace levelgen {

// Saves pool entries as lines of five space-separated fields and reads them back, so both
// functions must agree on the order of the fields. The difficulty goes out with four decimals, so
// a pool that was read holds rounded values.
void writePool(std::ostream& out, const std::vector<std::string>& header, const std::vector<PoolEntry>& pool) {
    for (const std::string& h : header) {
        out << "# " << h << '\n';
    }
    char difficulty[32];
    for (const PoolEntry& e : pool) {
        std::snprintf(difficulty, sizeof difficulty, "%.4f", e.difficulty);
        out << boardText(e.start) << ' ' << e.moves << ' ' << difficulty << ' ' << e.size << ' ' << e.lineage << '\n';
    }
}

bool readPool(std::istream& in, std::vector<PoolEntry>& pool, std::string& error) {
    std::string line;
    // Blank and comment lines count too, so an error gives the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string text;
        PoolEntry e;
        fields >> text >> e.moves >> e.difficulty >> e.size >> e.lineage;
        const auto board = parseBoardText(text);
        std::string rest;
        // Reading `rest` has to fail: a sixth field is refused like a missing one. Entries of
        // earlier lines stay in `pool`.
        if (!fields || !board || (fields >> rest)) {
            error = "pool line " + std::to_string(number) + " is not <board> <moves> <difficulty> <size> <lineage>";
            return false;
        }
        e.start = *board;
        pool.push_back(std::move(e));
    }
    return true;
}

}  // namespace levelgen
