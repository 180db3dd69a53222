// The five difficulties of sixty levels and their bands of the difficulty measure (walk.h).
#pragma once

#include <array>

namespace levelgen {

inline constexpr int kTiers = 5;
inline constexpr int kLevels = 60;
inline constexpr int kTeachingLevels = 10;  // easy 1-10 follow the teaching order instead of the measure

inline constexpr std::array<const char*, kTiers> kTierNames = {"easy", "medium", "advanced", "hard", "expert"};

// Tier t holds the levels of difficulty strictly between kBandFloor[t] and kBandFloor[t + 1] (expert: above 7.1).
inline constexpr std::array<double, kTiers + 1> kBandFloor = {0.0, 3.0, 4.5, 5.9, 7.1, 1e9};

[[nodiscard]] constexpr bool insideBand(int tier, double difficulty) {
    return kBandFloor[static_cast<std::size_t>(tier)] < difficulty && difficulty < kBandFloor[static_cast<std::size_t>(tier) + 1];
}

// The tier whose band holds the difficulty (a difficulty on a floor counts to the tier above it).
[[nodiscard]] constexpr int tierOf(double difficulty) {
    int t = 0;
    while (t + 1 < kTiers && difficulty >= kBandFloor[static_cast<std::size_t>(t) + 1]) {
        ++t;
    }
    return t;
}

// The expert tier's longest levels: its ten longest average at least this many optimal moves.
inline constexpr int kLongestCount = 10;
inline constexpr double kLongestAverage = 46.0;

}  // namespace levelgen
