// Fault lines of the level generator's checks, as the tests look into them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace levelgen_test {

// The faults, one indented line each, for a failure message.
inline std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) {
        s += "\n  " + f;
    }
    return s;
}

// True when one of the faults holds every one of the given pieces of text.
inline bool refuses(const std::vector<std::string>& faults, const std::vector<std::string>& pieces) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) { return f.find(p) != std::string::npos; });
    });
}

}  // namespace levelgen_test
