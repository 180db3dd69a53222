// Area under the curve and rank correlation.
#include "levelgen/statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levelgen {

namespace {

// Ranks count from 0, and a run of equal values shares the mean of its places: {5, 7, 7, 9} gets
// 0, 1.5, 1.5, 3. The base does not matter to the correlation, which subtracts the mean.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            r[order[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2;
        }
        i = j + 1;
    }
    return r;
}

}  // namespace

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // The test for 0 comes first because n / 2 - 1 would wrap around for an empty list.
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double areaUnderCurve(const std::vector<double>& lower, const std::vector<double>& higher) {
    double wins = 0;
    for (double a : lower) {
        for (double b : higher) {
            wins += b > a ? 1.0 : b == a ? 0.5 : 0.0;
        }
    }
    // For {1, 2} against {2, 3} the wins are 1 + 1 + 0.5 + 1 = 3.5 of 4 pairs, so 0.875. An empty
    // group gives 0.5, the value of no separation, instead of dividing by zero.
    return lower.empty() || higher.empty() ? 0.5 : wins / (static_cast<double>(lower.size()) * static_cast<double>(higher.size()));
}

double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - ma) * (rb[i] - mb);
        va += (ra[i] - ma) * (ra[i] - ma);
        vb += (rb[i] - mb) * (rb[i] - mb);
    }
    // A list whose values are all equal has no variance, so the result is 0 rather than a division
    // by zero; empty lists end here too.
    return va == 0 || vb == 0 ? 0 : cov / std::sqrt(va * vb);
}

}  // namespace levelgen
