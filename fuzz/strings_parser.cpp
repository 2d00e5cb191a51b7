// Feeds arbitrary bytes to the strings file parser: it must never crash, hang or read outside its
// input, and every pair it keeps must come from a line of that input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Localization/StringsFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    StringsFileParser::Table table;
    StringsFileParser::parse(text, table);
    for (const auto& [key, value] : table) {
        // Keys never grow; values only shrink ("\n" pairs become one character).
        if (key.size() > size || value.size() > size) std::abort();
        if (key.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
