// The generator's random numbers: SplitMix64, small, fast and the same on every platform (the standard
// distributions are not), and one seed per task so that results do not depend on the number of threads.
#pragma once

#include <cstdint>

namespace levelgen {

struct Rng {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform integer in 0..n-1 (n > 0).
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// The seed of task `task` of phase `phase` of a run from `seed`.
inline std::uint64_t taskSeed(std::uint64_t seed, std::uint64_t phase, std::uint64_t task) {
    Rng r{seed ^ (phase * 0xD1B54A32D192ED03ull) ^ (task * 0x8CB92BA72F3D8DD7ull)};
    r.next();
    return r.next();
}

}  // namespace levelgen
