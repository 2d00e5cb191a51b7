/*
 * Splits UTF-8 into code points. Decoding, counting and dropping the last character all walk the
 * text through decodeAt, so they agree on where characters begin even in malformed text.
 */
#include "engine/ui/Utf8.h"

namespace qe {
namespace utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the code point at `i` and answers how many bytes it used (at least 1).
size_t decodeAt(const std::string& text, size_t i, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra;
    char32_t value;
    // Smallest value that needs this many bytes; anything below it is an overlong form.
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        out = kReplacement;
        return 1;
    }
    // The sequence is cut off by the end of the text. Using up just the lead byte lets the bytes
    // behind it be decoded on their own.
    if (i + extra >= text.size()) {
        out = kReplacement;
        return 1;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) {
            out = kReplacement;
            return 1;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        out = kReplacement;
        return 1;
    }
    out = value;
    return extra + 1;
}

}  // namespace

std::u32string decode(const std::string& text) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        i += decodeAt(text, i, c);
        out.push_back(c);
    }
    return out;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        char32_t c;
        i += decodeAt(text, i, c);
    }
    return count;
}

std::string dropLast(const std::string& text) {
    size_t last = 0;
    // Walks from the front, because stepping back over continuation bytes could split malformed
    // text differently from decode(). For the bytes 61 C3 A9 `last` ends at 1, leaving "a"; an
    // empty text stays empty.
    for (size_t i = 0; i < text.size();) {
        last = i;
        char32_t c;
        i += decodeAt(text, i, c);
    }
    return text.substr(0, last);
}

}  // namespace utf8
}  // namespace qe
