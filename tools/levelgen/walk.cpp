// Expected length of the blocker-weighted random walk, solved exactly by conjugate gradients.
//
// The walk takes move v -> w with probability a(w) / S(v), a(w) = 3^-blockers(w), S(v) = sum of a over v's
// neighbours. Moves are reversible, so this is the walk of an electrical network with conductance a(v) a(w) on
// every move: the expected time E to reach a position without blockers solves, on the positions with blockers,
//     a(v) S(v) E(v) - sum over neighbours w with blockers of a(v) a(w) E(w) = a(v) S(v),
// a symmetric positive definite system (the cluster is connected and holds a position without blockers).
#include "levelgen/walk.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace levelgen {

using puzzle::Block;

int blockers(const ClusterGraph& g, std::size_t i) {
    const puzzle::Board& layout = g.layout;
    const int startRight = g.position(i, 0) + layout.blocks[0].w;  // first cell right of the start block
    int count = 0;
    for (std::size_t b = 1; b < g.blockCount(); ++b) {
        const Block& bl = layout.blocks[b];
        const int pos = g.position(i, b);
        if (bl.horizontal()) {
            count += bl.y == layout.exitY && pos + bl.w > startRight ? 1 : 0;
        } else {
            count += bl.x >= startRight && pos <= layout.exitY && layout.exitY < pos + bl.h ? 1 : 0;
        }
    }
    return count;
}

Walk expectedWalk(const ClusterGraph& g, std::size_t start) {
    Walk walk;
    const std::size_t n = g.size();
    std::vector<std::uint8_t> left(n);  // blockers per node
    for (std::size_t i = 0; i < n; ++i) {
        left[i] = static_cast<std::uint8_t>(blockers(g, i));
    }
    if (left[start] == 0) {
        return walk;
    }
    double weightOf[64];  // a = 3^-blockers
    for (int b = 0; b < 64; ++b) {
        weightOf[b] = std::pow(kBlockerBase, -b);
    }
    // The positions the walk can visit: those with blockers reachable from the start through such positions.
    constexpr std::uint32_t kOut = ~std::uint32_t{0};
    std::vector<std::uint32_t> local(n, kOut);
    std::vector<std::uint32_t> nodes{static_cast<std::uint32_t>(start)};
    local[start] = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const std::uint32_t v = nodes[k];
        for (std::uint32_t e = g.first[v]; e < g.first[v + 1]; ++e) {
            const std::uint32_t w = g.neighbour[e];
            if (left[w] > 0 && local[w] == kOut) {
                local[w] = static_cast<std::uint32_t>(nodes.size());
                nodes.push_back(w);
            }
        }
    }
    const std::size_t m = nodes.size();
    walk.states = m;

    // The system over the visited positions: diag = a(v) S(v) (also the right-hand side and the Jacobi
    // preconditioner), and per position its neighbours with blockers, as local index and a(w).
    std::vector<double> diag(m), own(m);
    std::vector<std::uint32_t> first(m + 1, 0), other;
    std::vector<double> coefficient;
    for (std::size_t k = 0; k < m; ++k) {
        const std::uint32_t v = nodes[k];
        double s = 0;
        for (std::uint32_t e = g.first[v]; e < g.first[v + 1]; ++e) {
            const std::uint32_t w = g.neighbour[e];
            s += weightOf[left[w]];
            if (local[w] != kOut) {
                other.push_back(local[w]);
                coefficient.push_back(weightOf[left[w]]);
            }
        }
        own[k] = weightOf[left[v]];
        diag[k] = own[k] * s;
        first[k + 1] = static_cast<std::uint32_t>(other.size());
    }
    const auto apply = [&](const std::vector<double>& x, std::vector<double>& y) {
        for (std::size_t k = 0; k < m; ++k) {
            double off = 0;
            for (std::uint32_t e = first[k]; e < first[k + 1]; ++e) {
                off += coefficient[e] * x[other[e]];
            }
            y[k] = diag[k] * x[k] - own[k] * off;
        }
    };
    const auto dot = [](const std::vector<double>& a, const std::vector<double>& b) {
        return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
    };

    // Preconditioned conjugate gradients from x = 0 to a relative residual of 1e-12.
    std::vector<double> x(m, 0.0), r = diag, z(m), p(m), q(m);
    for (std::size_t k = 0; k < m; ++k) {
        z[k] = r[k] / diag[k];
    }
    p = z;
    double rz = dot(r, z);
    const double stop = 1e-24 * dot(diag, diag);
    constexpr int kMaxIterations = 100000;
    for (int iteration = 0; dot(r, r) > stop; ++iteration) {
        if (iteration == kMaxIterations) {
            walk.converged = false;
            break;
        }
        apply(p, q);
        const double alpha = rz / dot(p, q);
        for (std::size_t k = 0; k < m; ++k) {
            x[k] += alpha * p[k];
            r[k] -= alpha * q[k];
            z[k] = r[k] / diag[k];
        }
        const double rzNext = dot(r, z);
        const double beta = rzNext / rz;
        rz = rzNext;
        for (std::size_t k = 0; k < m; ++k) {
            p[k] = z[k] + beta * p[k];
        }
    }
    walk.expectedMoves = x[0];
    return walk;
}

double difficulty(int moves, double expectedMoves) { return moves / 12.0 + std::log10(std::max(1.0, expectedMoves)); }

}  // namespace levelgen
