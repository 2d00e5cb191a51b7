/*
 * Checks the percent coding of profile text: which bytes pass unchanged, how the others are
 * written, what the decoder makes of broken sequences, and that decoding gives back what was
 * encoded. Expected results are built here on their own, not with the functions under test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "Classes/PlayerProfile.h"
#include "Classes/UrlEncoding.h"

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values other than EOF,
// which a plain char above 127 may become.
bool isKeptByte(unsigned char c) {
    return std::isalnum(c) || std::string("!'()*~").find(static_cast<char>(c)) != std::string::npos;
}

TEST(UrlEncoding, KeepsOnlyItsSetAndWritesLowerCaseHexForEveryOtherByte) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string text(1, static_cast<char>(byte));
        std::string encoded = PlayerProfile::urlEncode(text);
        // Above 127 the answer of isalnum depends on the locale, so those bytes are expected as
        // hex regardless.
        if (isKeptByte(static_cast<unsigned char>(byte)) && byte < 128) {
            EXPECT_EQ(encoded, text) << byte;
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char expected[4];
            std::snprintf(expected, sizeof expected, "%%%02x", byte);
            EXPECT_EQ(encoded, expected) << byte;
        }
    }
    EXPECT_EQ(PlayerProfile::urlEncode("{\"coin\":5}"), "%7b%22coin%22%3a5%7d");
    EXPECT_EQ(PlayerProfile::urlEncode("a-b.c_d e"), "a%2db%2ec%5fd%20e");
}

// Results with a zero byte are given an explicit length, since a plain literal would end at the
// zero.
TEST(UrlEncoding, DecodesPercentSequencesIncludingShortOnesAtTheEnd) {
    const struct {
        std::string text;
        std::string decoded;
    } cases[] = {
        {"%41%42", "AB"},
        {"x%4", std::string("x\x04")},
        {"x%", std::string("x\0", 2)},
        {"%", std::string("\0", 1)},
        {"%zz!", std::string("\0!", 2)},  // no hexadecimal digits: the byte 0
        {"%4g", "\x04"},                  // the digits before the first non-digit
        {"%7B%7b", "{{"},
        {"100%25 sure", "100% sure"},
        {"plain~text", "plain~text"},
        {"%e2%82%ac", "\xe2\x82\xac"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerProfile::urlDecode(c.text), c.decoded) << c.text;
}

TEST(UrlEncoding, HexHelpers) {
    EXPECT_EQ(char2hex(0), "00");
    EXPECT_EQ(char2hex(0x7b), "7b");
    EXPECT_EQ(char2hex(0xff), "ff");
    EXPECT_EQ(hex2char("ff"), 0xff);
    EXPECT_EQ(hex2char("A"), 10);
    EXPECT_EQ(hex2char(""), 0);
    // A sign or leading space, which strtol would accept, must not count as a digit.
    EXPECT_EQ(hex2char("-1"), 0);
    EXPECT_EQ(hex2char(" 1"), 0);
}

TEST(UrlEncoding, DecodingUndoesEncodingForAnyBytes) {
    // The fixed seed repeats the same texts in each run, so a failing round can be found again.
    std::mt19937 random(20261223);
    for (int round = 0; round < 300; ++round) {
        std::string text(random() % 64, '\0');
        for (char& c : text) c = static_cast<char>(random() % 256);
        std::string encoded = PlayerProfile::urlEncode(text);
        for (size_t i = 0; i < encoded.size(); ++i) {
            auto c = static_cast<unsigned char>(encoded[i]);
            ASSERT_TRUE(c == '%' || isKeptByte(c)) << round;
            if (c == '%') {
                // At the last character this reads the closing zero, which is no hex digit and
                // fails the check.
                ASSERT_TRUE(std::isxdigit(encoded[i + 1]) && !std::isupper(encoded[i + 1])) << round;
            }
        }
        ASSERT_EQ(PlayerProfile::urlDecode(encoded), text) << round;
    }
}

}  // namespace
