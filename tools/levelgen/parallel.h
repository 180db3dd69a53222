// Runs independent tasks on worker threads.
#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace levelgen {

// Runs fn(i, worker) for i in 0..count-1 on `threads` threads, worker (0..threads-1) naming the thread that runs
// it; `done` counts finished tasks.
template <class Fn>
void parallelFor(int count, int threads, std::atomic<int>& done, Fn&& fn) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            for (int i = next++; i < count; i = next++) {
                fn(i, t);
                ++done;
            }
        });
    }
    for (std::thread& th : pool) {
        th.join();
    }
}

}  // namespace levelgen
