// What loading the veteran profile costs at start-up: loadProfile (read, URL decoding, JSON, the
// items rebuilt from the catalogue, every job and boyfriend rebuilt), beside reading the same
// stored text alone, in the same iteration.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <chrono>

#include "bench/ProfileBenchData.h"
#include "engine/base/String.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_LoadProfileVeteran(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(true);
    if (!profile->saveProfile()) std::abort();
    DBManager* store = DBManager::shareInstance();
    double load = 0, read = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        bool loaded = profile->loadProfile();
        Clock::time_point t1 = Clock::now();
        benchmark::DoNotOptimize(store->getStringFromKey(profile->getProfileID()));
        Clock::time_point t2 = Clock::now();
        qe::AutoreleasePool::getInstance().drain();
        if (!loaded || profile->getOwnAvatarItems()->count() != 2000)
            state.SkipWithError("veteran profile not read back");
        load += seconds(t0, t1);
        read += seconds(t1, t2);
        state.SetIterationTime(seconds(t0, t1));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["read_only_ms"] = read / n * 1e3;
    state.counters["load_x_read"] = load / read;
    state.counters["frame_pct"] = load / n * 60 * 100;
}
BENCHMARK(BM_LoadProfileVeteran)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
