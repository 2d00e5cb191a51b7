// What saving the profile costs, beside one committed write of the same stored bytes under
// another key (bench/PairedTiming.h alternates the two inside each iteration), and against the
// 16.6 ms frame. Old and new are measured in the same run: the save as it was (the text built
// through an engine dictionary tree and a RapidJSON document, then URL-encoded, then written on
// the main thread) and as it is (the text written straight from the objects and URL-encoded as
// it goes, the committed write on the save worker).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Classes/Database/Database.h"
#include "Classes/ProfileSaveQueue.h"
#include "bench/LegacyProfileJson.h"
#include "bench/OldMetadataStore.h"
#include "bench/PairedTiming.h"
#include "bench/ProfileBenchData.h"

namespace {

// The stored bytes, under another key: the baseline of every save below.
void writeSameBytes(const std::string& stored) {
    if (!DBManager::shareInstance()->setValueForKey(stored, "bench_same_bytes")) std::abort();
}

template <class Save>
void pairWithSameBytesWrite(benchmark::State& state, PlayerProfile* profile, Save save) {
    const std::string stored = profile->storedText();
    if (PlayerProfile::urlEncode(bench::legacyProfileJson(*profile)) != stored) std::abort();
    bench::PairedTiming timing;
    for (auto _ : state) {
        state.SetIterationTime(timing.measured([&] { save(); }));
        ProfileSaveQueue::getInstance().finish();
        timing.baseline([&] { writeSameBytes(stored); });
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
    state.counters["stored_bytes"] = static_cast<double>(stored.size());
}

// Before: tree, document, text, URL encoding and the committed write, all on the main thread.
void BM_SaveProfileBefore(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    pairWithSameBytesWrite(state, profile, [profile] {
        const std::string stored = PlayerProfile::urlEncode(bench::legacyProfileJson(*profile));
        if (!DBManager::shareInstance()->setValueForKey(stored, profile->getProfileID())) std::abort();
    });
}
BENCHMARK(BM_SaveProfileBefore)->ArgName("veteran")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Now, on disk: saveProfile() queues the text and waits until the worker has committed it.
void BM_SaveProfileToDisk(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    pairWithSameBytesWrite(state, profile, [profile] {
        if (!profile->saveProfile()) std::abort();
    });
}
BENCHMARK(BM_SaveProfileToDisk)->ArgName("veteran")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Now, the main thread's share: saveChanges() as the game calls it, the worker's write waited for
// outside the timing.
void BM_SaveProfileMainThread(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    pairWithSameBytesWrite(state, profile, [profile] { profile->saveChanges(); });
}
BENCHMARK(BM_SaveProfileMainThread)->ArgName("veteran")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The stored text alone: the old tree, document and URL encoding (baseline) against the writer
// that URL-encodes as it writes.
void BM_ProfileText(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline(
            [&] { benchmark::DoNotOptimize(PlayerProfile::urlEncode(bench::legacyProfileJson(*profile))); });
        state.SetIterationTime(timing.measured([&] { benchmark::DoNotOptimize(profile->storedText()); }));
        qe::AutoreleasePool::getInstance().drain();
    }
    timing.report(state);
}
BENCHMARK(BM_ProfileText)->ArgName("veteran")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The store old against new in one run: the stored text committed into the store as it is now
// (write-ahead log, kept statements), alternated with the same text committed the old way (rollback
// journal, statements prepared afresh) into a file of its own. x_wall is the new commit's ratio.
void BM_SaveProfile_OldAgainstNewStore(benchmark::State& state) {
    PlayerProfile* profile = bench::makeProfile(state.range(0) != 0);
    DBManager* store = DBManager::shareInstance();
    bench::OldMetadataStore old(store->getDynamicDatabase()->getLocalPath() + ".old-journal");
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] {
            if (!old.write(profile->getProfileID(), profile->storedText())) std::abort();
        });
        state.SetIterationTime(timing.measured([&] {
            if (!store->setValueForKey(profile->storedText(), profile->getProfileID())) std::abort();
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
