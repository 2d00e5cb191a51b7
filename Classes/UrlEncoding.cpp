/*
 * Turns text into the stored percent form and back. Encoding reserves three characters per byte up
 * front and then writes through UrlEncodingStream without further room checks; decoding walks the
 * text once and hands the digits after each "%" to hex2char.
 */
#include "Classes/UrlEncoding.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string char2hex(unsigned char byte) { return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0f]}; }

unsigned char hex2char(const std::string& text) {
    unsigned value = 0;
    for (char c : text) {
        int digit = hexValue(c);
        if (digit < 0) break;
        // "2f" gives 2, then 2 << 4 | 15 = 47; the mask keeps the last two digits of longer text.
        value = (value << 4 | static_cast<unsigned>(digit)) & 0xff;
    }
    return static_cast<unsigned char>(value);
}

std::string urlEncodeText(const std::string& text) {
    std::string encoded;
    encoded.reserve(text.size() * 3);
    {
        // The stream's destructor cuts `encoded` to its final length, so the block must end before
        // the return.
        UrlEncodingStream stream(encoded);
        for (char c : text) stream.putReserved(c);
    }
    return encoded;
}

std::string urlDecodeText(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        std::string digits = text.substr(i + 1, 2);
        decoded += static_cast<char>(hex2char(digits));
        // Steps over the digits actually taken, which are fewer than two at the end of the text.
        i += digits.size();
    }
    return decoded;
}
