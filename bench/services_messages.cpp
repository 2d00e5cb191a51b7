// What reading the SDK's answers costs: a store query answer of twelve packages (each package a JSON
// text holding its bundles' and products' JSON texts) read into message objects, beside parsing the
// same outer text alone with the JSON helpers in the same run; and the guard scan that every text
// passes, beside the parse it protects.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "extensions/JsonHelper/JsonHelper.h"

namespace {

std::string quoted(const std::string& json) {
    std::string out = "\"";
    for (char c : json) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Twelve packages as the desk store answers them: about 6 KB.
const std::string& storeAnswer() {
    static const std::string text = [] {
        std::string answer = "[";
        for (int i = 0; i < 12; ++i) {
            const std::string product = std::string("{\"productid\":\"") + (i < 6 ? "Coins" : "Cash") +
                                        "\",\"type\":1,\"imageurl\":\"\",\"name\":\"Coins\",\"description\":\"Coins to "
                                        "spend\",\"cargo\":\"{}\"}";
            const std::string bundle =
                "{\"qty\":" + std::to_string(100 * (i + 1)) + ",\"product\":" + quoted(product) + "}";
            const std::string package =
                "{\"packageid\":\"pack_" + std::to_string(i) + "\",\"bundles\":[" + quoted(bundle) +
                "],\"name\":\"A pile\",\"description\":\"\",\"price\":\"$0.99\",\"imageurl\":\"\","
                "\"isPromotion\":false,\"cargo\":\"{\\\"promotion_title\\\":\\\"Best\\\"}\","
                "\"duration\":0,\"info\":\"{\\\"localPrice\\\":\\\"$0.99\\\"}\"}";
            answer += (i ? "," : "") + quoted(package);
        }
        return answer + "]";
    }();
    return text;
}

void BM_ParseOuterTextOnly(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonToArray(storeAnswer()));
        qe::AutoreleasePool::getInstance().drain();
    }
    state.SetLabel(std::to_string(storeAnswer().size()) + " bytes (baseline)");
}
BENCHMARK(BM_ParseOuterTextOnly);

void BM_ReadTwelvePackages(benchmark::State& state) {
    for (auto _ : state) {
        qe::Array* packages = TessaraJsonReader::messagesFromTexts<TessaraProductPackage>(
            TessaraJsonReader::parseArray(storeAnswer().c_str()));
        if (packages->count() != 12) state.SkipWithError("packages lost");
        qe::AutoreleasePool::getInstance().drain();
    }
}
BENCHMARK(BM_ReadTwelvePackages);

}  // namespace
