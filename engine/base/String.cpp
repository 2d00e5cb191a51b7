/*
 * Builds text objects and reads numbers and booleans back out of them, with both printf-style
 * entry points sharing one formatter that measures before it writes.
 */
#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace qe {

// A va_list can't be read twice, so the measuring pass uses up `copy` and the writing pass `args`.
// For "%d" and 42 the count is 2 and the buffer 3 bytes, the last for the terminator.
std::string stringWithFormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error (negative) and an empty result both come back as an empty string.
    if (needed <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

std::string stringWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = stringWithFormatV(format, args);
    va_end(args);
    return text;
}

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

// Not autoreleased, unlike create(): the caller holds the reference and must release it.
String* String::createOwned(const char* text, size_t length) { return new String(text, length); }

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = stringWithFormatV(format, args);
    va_end(args);
    return create(text);
}

// Parsing stops at the first character that doesn't fit: "12px" gives 12, "px" gives 0.
int String::intValue() const { return static_cast<int>(std::strtol(text_.c_str(), nullptr, 10)); }

double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

// The match is exact, so "False" and "0.0" count as true.
bool String::boolValue() const {
    if (text_.empty()) return false;
    return !(text_ == "0" || text_ == "false");
}

bool String::isEqual(const Ref* other) const {
    auto* s = dynamic_cast<const String*>(other);
    return s && s->text_ == text_;
}

}  // namespace qe
