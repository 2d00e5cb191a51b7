/*
 * Runs queued jobs on a pool of threads that share one atomic index, and counts the jobs that
 * return false.
 */
#include "tools/art/avatar/Jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace avatar {

const std::vector<ArtSet>& artSets() {
    static const std::vector<ArtSet> sets = {{"sd", 0.5}, {"hd", 1.0}};
    return sets;
}

int Jobs::run() {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    // hardware_concurrency may answer 0, so at least one thread is started.
    unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (size_t i = next++; i < jobs_.size(); i = next++)
                if (!jobs_[i]()) ++failures;
        });
    }
    for (std::thread& t : pool) t.join();
    return failures;
}

}  // namespace avatar
