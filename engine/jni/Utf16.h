#pragma once
#include <cstddef>
#include <string>

namespace qe {

// Conversions between the game's UTF-8 and the UTF-16 of Java strings. Malformed, overlong and
// surrogate UTF-8 sequences, and lone UTF-16 surrogates, become U+FFFD; everything else goes
// through unchanged, characters beyond the basic plane as surrogate pairs.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* units, size_t length);

}  // namespace qe
