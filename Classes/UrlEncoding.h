#pragma once
#include <string>

// The game's own URL encoding of the saved profile, which keeps the stored text free of quotes.
// Kept unchanged: ! ' ( ) * 0-9 A-Z a-z ~; every other byte becomes "%" and two lower-case
// hexadecimal digits. Existing players' saves are in exactly this form.

// Two lower-case hexadecimal digits of the byte, high digit first.
std::string char2hex(unsigned char byte);
// The byte given by the leading hexadecimal digits of `text` (either case); 0 when there are none.
unsigned char hex2char(const std::string& text);

// Whether the encoding keeps the byte as it is.
inline bool urlKeepsByte(unsigned char byte) {
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    switch (byte) {
        case '!':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '~': return true;
        default: return false;
    }
}

// An output stream in RapidJSON's sense that URL-encodes every character put into it onto the
// end of `out`, so a JSON writer produces the stored text in one pass.
class UrlEncodingStream {
public:
    using Ch = char;
    explicit UrlEncodingStream(std::string& out) : out_(out) {}
    void Put(char c) {
        auto byte = static_cast<unsigned char>(c);
        if (urlKeepsByte(byte)) {
            out_ += c;
            return;
        }
        static constexpr char kHexDigits[] = "0123456789abcdef";
        const char escaped[3] = {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0x0f]};
        out_.append(escaped, 3);
    }
    void Flush() {}

private:
    std::string& out_;
};

std::string urlEncodeText(const std::string& text);
// Left to right: "%" takes the next two characters (fewer at the end of the text) through
// hex2char; every other character is copied.
std::string urlDecodeText(const std::string& text);
