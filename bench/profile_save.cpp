// What saving the profile costs on the main thread, where it runs at every change: the JSON text,
// the URL encoding and the committed write of saveProfile, each timed inside the same iteration,
// beside one committed write of the same bytes under another key, and against the 16.6 ms frame.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <chrono>

#include "Classes/Database/Database.h"
#include "bench/OldMetadataStore.h"
#include "bench/PairedTiming.h"
#include "bench/ProfileBenchData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudgetSeconds = 1.0 / 60;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_SaveProfile(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    DBManager* store = DBManager::shareInstance();
    double json = 0, encode = 0, write = 0, baseline = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        std::string text = profile->parseProfileToJson();
        Clock::time_point t1 = Clock::now();
        std::string encoded = PlayerProfile::urlEncode(text);
        Clock::time_point t2 = Clock::now();
        if (!store->setValueForKey(encoded, profile->getProfileID())) std::abort();
        Clock::time_point t3 = Clock::now();
        if (!store->setValueForKey(encoded, "bench_same_bytes")) std::abort();
        Clock::time_point t4 = Clock::now();
        qe::AutoreleasePool::getInstance().drain();
        json += seconds(t0, t1);
        encode += seconds(t1, t2);
        write += seconds(t2, t3);
        baseline += seconds(t3, t4);
        bytes = encoded.size();
        state.SetIterationTime(seconds(t0, t3));
    }
    double n = static_cast<double>(state.iterations());
    double save = json + encode + write;
    state.counters["json_ms"] = json / n * 1e3;
    state.counters["encode_ms"] = encode / n * 1e3;
    state.counters["write_ms"] = write / n * 1e3;
    state.counters["same_bytes_write_ms"] = baseline / n * 1e3;
    state.counters["save_x_write"] = save / baseline;
    state.counters["frame_pct"] = save / n / kFrameBudgetSeconds * 100;
    state.counters["stored_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveProfile)->ArgName("veteran")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// saveProfile() as the game calls it, for comparison with the split above.
void BM_SaveProfileWhole(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile->saveProfile());
        qe::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_SaveProfileWhole)->ArgName("veteran")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Old against new in one run: the whole save (JSON, URL encoding, committed write) into the store
// as it is now, alternated with the same save committed the old way (rollback journal, statements
// prepared afresh) into a file of its own. x_wall is the save's ratio, frame_pct the new save's
// share of a frame.
void BM_SaveProfile_OldAgainstNewStore(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    DBManager* store = DBManager::shareInstance();
    bench::OldMetadataStore old(store->getDynamicDatabase()->getLocalPath() + ".old-journal");
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] {
            if (!old.write(profile->getProfileID(), PlayerProfile::urlEncode(profile->parseProfileToJson())))
                std::abort();
        });
        state.SetIterationTime(timing.measured([&] {
            if (!store->setValueForKey(PlayerProfile::urlEncode(profile->parseProfileToJson()),
                                       profile->getProfileID()))
                std::abort();
        }));
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
}
BENCHMARK(BM_SaveProfile_OldAgainstNewStore)
    ->ArgName("veteran")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
