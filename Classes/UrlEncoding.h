#pragma once
#include <string>

// The game's own URL encoding of the saved profile, which keeps the stored text free of quotes.
// Kept unchanged: ! ' ( ) * 0-9 A-Z a-z ~; every other byte becomes "%" and two lower-case
// hexadecimal digits. Existing players' saves are in exactly this form.

// Two lower-case hexadecimal digits of the byte, high digit first.
std::string char2hex(unsigned char byte);
// The byte given by the leading hexadecimal digits of `text` (either case); 0 when there are none.
unsigned char hex2char(const std::string& text);

std::string urlEncodeText(const std::string& text);
// Left to right: "%" takes the next two characters (fewer at the end of the text) through
// hex2char; every other character is copied.
std::string urlDecodeText(const std::string& text);
