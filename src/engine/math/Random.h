// Random numbers that come out the same on every platform: std::mt19937's sequence is fixed by the standard, but the
// standard library's distributions are not (the native game and the browser page would draw different backgrounds
// from one seed), so the ranges are made here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace engine::random {

// A whole number in [0, count), every one equally likely (draws that would favour the low numbers are redrawn).
// count must be at least 1.
inline std::size_t below(std::mt19937& g, std::size_t count) {
    const std::uint64_t n = count, span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % n;
    std::uint64_t drawn = g();
    while (drawn >= limit) drawn = g();
    return std::size_t(drawn % n);
}
// A number in [0, 1), from the draw's top 24 bits (a float's precision).
inline float unit(std::mt19937& g) { return float(g() >> 8) / float(1 << 24); }
// A number in [low, high).
inline float between(std::mt19937& g, float low, float high) { return low + (high - low) * unit(g); }

}  // namespace engine::random
