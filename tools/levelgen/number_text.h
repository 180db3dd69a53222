// Numbers as fault lines and reports write them.
#pragma once

#include <cstdio>
#include <string>

namespace levelgen {

// The number with `decimals` digits after the point ("4.5000").
[[nodiscard]] inline std::string fixed(double v, int decimals) {
    char s[32];
    std::snprintf(s, sizeof s, "%.*f", decimals, v);
    return s;
}

}  // namespace levelgen
