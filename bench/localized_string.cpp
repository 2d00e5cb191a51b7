// Text lookups: one in the loaded language should cost about a map search (the baseline, the
// same search on a bare std::map in the same run); naming another language reloads the table.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Localization/LocalizedString.h"
#include "Localization/StringsFileParser.h"
#include "engine/platform/FileUtils.h"

namespace {

// Opens the file by its full path, without FileUtils, so it works before useShippedStrings() has
// run. Binary mode keeps the bytes as they are on disk.
std::string englishText() {
    std::ifstream in(std::string(QUILLORA_BUILD_RESOURCES_DIR) + "/en.lproj/Localizable.strings", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of the shipped English table, looked up in turn.
const std::vector<std::string>& keys() {
    // Parsed once, on the first call; the names are copied out because the table dies with the
    // lambda. Callers index modulo the size, so the table must hold at least one entry.
    static const std::vector<std::string> all = [] {
        StringsFileParser::Table table;
        StringsFileParser::parse(englishText(), table);
        std::vector<std::string> names;
        for (const auto& entry : table) names.push_back(entry.first);
        return names;
    }();
    return all;
}

void useShippedStrings() {
    qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
    LocalizedStringSetDirectory("");
}

void BM_MapSearchBaseline(benchmark::State& state) {
    StringsFileParser::Table table;
    StringsFileParser::parse(englishText(), table);
    size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys()[i++ % keys().size()];
        auto found = table.find(key);
        std::string text = found != table.end() ? found->second : key;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MapSearchBaseline);

void BM_LookupInTheLoadedLanguage(benchmark::State& state) {
    useShippedStrings();
    // Loaded ahead of the loop so that reading the table is not counted in the lookups.
    Preload_LocalizedString("en");
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LocalizedString(keys()[i++ % keys().size()], "en"));
}
BENCHMARK(BM_LookupInTheLoadedLanguage);

void BM_LookupAlternatingLanguages(benchmark::State& state) {
    useShippedStrings();
    size_t i = 0;
    for (auto _ : state) {
        // Even i asks for English and odd i for French (0 en, 1 fr, 2 en), so consecutive lookups
        // name different languages. i is read twice here, hence the separate increment.
        benchmark::DoNotOptimize(LocalizedString(keys()[i % keys().size()], i % 2 ? "fr" : "en"));
        ++i;
    }
}
BENCHMARK(BM_LookupAlternatingLanguages);

void BM_ParseTheEnglishFile(benchmark::State& state) {
    // Read once outside the loop, so the time is parsing into a fresh table and freeing it,
    // without the disk.
    std::string text = englishText();
    for (auto _ : state) {
        StringsFileParser::Table table;
        StringsFileParser::parse(text, table);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ParseTheEnglishFile);

}  // namespace
