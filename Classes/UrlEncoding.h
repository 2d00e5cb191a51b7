#pragma once
#include <algorithm>
#include <cstddef>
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
// end of `out`, so a JSON writer produces the stored text in one pass. It writes into `out`'s
// own storage, grown ahead (PutReserve), and sets its final length when it goes away.
class UrlEncodingStream {
public:
    using Ch = char;
    explicit UrlEncodingStream(std::string& out) : out_(out), length_(out.size()) { out_.resize(out_.capacity()); }
    ~UrlEncodingStream() { out_.resize(length_); }
    UrlEncodingStream(const UrlEncodingStream&) = delete;
    UrlEncodingStream& operator=(const UrlEncodingStream&) = delete;

    void Put(char c) {
        reserve(1);
        putReserved(c);
    }
    void Flush() {}
    // Room for `count` more characters, each possibly encoded as three.
    void reserve(size_t count) {
        if (length_ + 3 * count > out_.size()) out_.resize(std::max(2 * out_.size(), length_ + 3 * count));
    }
    void putReserved(char c) {
        auto byte = static_cast<unsigned char>(c);
        char* end = &out_[length_];
        if (urlKeepsByte(byte)) {
            *end = c;
            ++length_;
            return;
        }
        static constexpr char kHexDigits[] = "0123456789abcdef";
        end[0] = '%';
        end[1] = kHexDigits[byte >> 4];
        end[2] = kHexDigits[byte & 0x0f];
        length_ += 3;
    }

private:
    std::string& out_;
    size_t length_;
};

// RapidJSON's writer reserves room before it puts characters unchecked; found by argument lookup.
inline void PutReserve(UrlEncodingStream& stream, size_t count) { stream.reserve(count); }
inline void PutUnsafe(UrlEncodingStream& stream, char c) { stream.putReserved(c); }

std::string urlEncodeText(const std::string& text);
// Left to right: "%" takes the next two characters (fewer at the end of the text) through
// hex2char; every other character is copied.
std::string urlDecodeText(const std::string& text);
