// Figures of how well a measure separates and orders levels.
#pragma once

#include <vector>

namespace levelgen {

// The median (the mean of the middle two of an even count; 0 for none).
[[nodiscard]] double median(std::vector<double> v);

// The probability that a value drawn from `higher` exceeds one drawn from `lower` (ties count half): the area under
// the curve of a test that tells the two groups apart by the value.
[[nodiscard]] double areaUnderCurve(const std::vector<double>& lower, const std::vector<double>& higher);

// Spearman's rank correlation of two equally long lists (ties take their mean rank).
[[nodiscard]] double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace levelgen
