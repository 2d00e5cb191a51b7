// The JSON conversions of a 100 KB profile-like document beside the JSON library's own parse and
// write of the same text, timed in the same iterations. glibc's malloc moves its mmap and trim thresholds with
// what was last freed, so a large tree built and dropped in a loop could fault its pages in afresh
// every time or not, depending on the benchmarks run before (a 3× spread): the thresholds are fixed
// before the first case so every case runs against the same heap behaviour.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "bench/PairedTiming.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "extensions/JsonHelper/JsonHelper.h"

namespace {

// The shape of a saved profile, with the inventory grown until the text is about 100 KB.
const std::string& document() {
    static const std::string text = [] {
        std::string t =
            "{\"coin\":15000,\"energy\":5,\"gem\":100,\"level\":12,\"exp\":340,\"energy_recover\":0,"
            "\"bf_id\":-1,\"lang\":1,\"buy_item_count\":7,\"profileID\":\"myProfile\","
            "\"playerName\":\"Quillora\",\"taskObjRoot\":{";
        for (int i = 0; i < 18; ++i)
            t += (i ? "," : "") + std::string("\"job_") + std::to_string(i) +
                 "\":{\"startTime\":1766400000,\"status\":1}";
        t += "},\"bfObjRoot\":{";
        for (int i = 1; i <= 12; ++i)
            t += (i > 1 ? "," : "") + std::string("\"") + std::to_string(i) +
                 "\":{\"startTime\":1766400000,\"remainTime\":3600,\"status\":0,\"flirtPercent\":37.50,\"index\":1}";
        t += "},\"InventoryAvatarItemRoot\":[";
        for (int i = 0; t.size() < 100 * 1024; ++i)
            t += (i ? "," : "") + std::string("{\"color\":") + std::to_string(0x102030 * (i % 7)) +
                 ",\"item_id\":\"top_" + std::to_string(i) + "\"}";
        t += "],\"EquipAvatarItemRoot\":[{\"color\":0,\"item_id\":\"top_2\"}]}";
        return t;
    }();
    return text;
}

void fixHeapThresholds() {
    static const bool fixed = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)fixed;
}

// Each iteration times the library's own parse and then the conversion of the same text, so the
// machine's load weighs on both alike; the reported time is the conversion's, x_wall the ratio.
void BM_Json_JsonToObject(benchmark::State& state) {
    fixHeapThresholds();
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([] {
            rapidjson::Document parsed;
            parsed.Parse(document().c_str());
            benchmark::DoNotOptimize(parsed.IsObject());
        });
        state.SetIterationTime(timing.measured([] {
            benchmark::DoNotOptimize(JsonToObject(document(), 2));
            qe::AutoreleasePool::getInstance().drain();
        }));
    }
    timing.report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_Json_JsonToObject)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The library writing its parsed document, then the engine objects written as JSON.
void BM_Json_DictionaryToJson(benchmark::State& state) {
    fixHeapThresholds();
    rapidjson::Document parsed;
    parsed.Parse(document().c_str());
    qe::Dictionary* dictionary = JsonToDictionary(document(), 2);
    dictionary->retain();
    qe::AutoreleasePool::getInstance().drain();
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            parsed.Accept(writer);
            benchmark::DoNotOptimize(buffer.GetSize());
        });
        state.SetIterationTime(
            timing.measured([&] { benchmark::DoNotOptimize(DictionaryToJson(dictionary, 2).size()); }));
    }
    timing.report(state);
    dictionary->release();
}
BENCHMARK(BM_Json_DictionaryToJson)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
