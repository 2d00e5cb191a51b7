#include "Localization/StringsFileParser.h"

#include <algorithm>

namespace {

void trimBlanks(std::string& text) {
    const char* blanks = " \t";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(blanks) + 1);
    text.erase(0, first);
}

void trimLeading(std::string& text, char c) { text.erase(0, std::min(text.find_first_not_of(c), text.size())); }

void trimTrailing(std::string& text, char c) {
    size_t last = text.find_last_not_of(c);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

// The files write a line break inside a value as the two characters backslash and n.
void expandLineBreaks(std::string& text) {
    size_t at = 0;
    while ((at = text.find("\\n", at)) != std::string::npos) {
        text.replace(at, 2, "\n");
        ++at;
    }
}

}  // namespace

bool StringsFileParser::parseLine(const std::string& line, std::string& key, std::string& value) {
    // Comment markers anywhere drop the whole line, even inside a value (a web address).
    if (line.find("/*") != std::string::npos || line.find("//") != std::string::npos ||
        line.find("*/") != std::string::npos)
        return false;
    size_t equals = line.find('=');
    if (equals == std::string::npos) return false;

    // The character before "=" is taken to be the space of " = " or the key's closing quote.
    key = line.substr(0, equals == 0 ? 0 : equals - 1);
    trimBlanks(key);
    trimLeading(key, '"');
    trimTrailing(key, '"');

    value = line.substr(equals + 1);
    trimBlanks(value);
    trimLeading(value, '"');
    trimTrailing(value, ';');
    trimTrailing(value, '"');
    expandLineBreaks(value);
    return true;
}

void StringsFileParser::parse(const std::string& text, Table& table) {
    std::string key;
    std::string value;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (parseLine(text.substr(start, end - start), key, value)) table.emplace(key, value);
        start = end + 1;
    }
}
