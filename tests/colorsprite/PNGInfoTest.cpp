/*
 * Checks how the palette chunk of a PNG is found in raw bytes and how its CRC is rebuilt.
 * getPNGInfo answers with pointers into the caller's own buffer, so the tests compare offsets,
 * edit the palette in place and then call recalculateChunkCrc on the same result. Input comes
 * either from real encoded pictures or from hand-built chunks whose declared length can disagree
 * with the data. The buffer must stay alive and must not be resized while a PNGInfo into it is in
 * use.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/ColorSprite/PNGInfo.h"
#include "tests/support/IndexedPng.h"

using testsupport::IndexedPng;

namespace {

// Two pixels, each using its own palette entry. The palette data is therefore 6 bytes long, and
// byte 3 is the red value of the second entry, 200.
IndexedPng twoEntryPicture() {
    IndexedPng png;
    png.width = 2;
    png.height = 1;
    png.palette = {{10, 20, 30}, {200, 100, 50}};
    png.alpha = {0, 255};
    png.indices = {0, 1};
    return png;
}

// Only meaningful for a pointer into this very vector, such as those getPNGInfo gives for it.
size_t offsetOf(const std::vector<uint8_t>& bytes, const uint8_t* p) { return size_t(p - bytes.data()); }

bool allZero(const PNGInfo& info) {
    return !info.chunkType && !info.paletteData && !info.chunkStart && !info.crcField && info.length == 0;
}

// A bare palette chunk: length, "PLTE", data, four CRC bytes, preceded by `lead` filler bytes.
std::vector<uint8_t> bareChunk(size_t lead, uint32_t declaredLength, size_t dataBytes, size_t crcBytes) {
    std::vector<uint8_t> b(lead, 0xAA);
    // PNG stores lengths with the highest byte first, so 6 becomes 0, 0, 0, 6. The declared length
    // is written as given and is not checked against dataBytes, which lets a test state a wrong
    // one.
    b.push_back(uint8_t(declaredLength >> 24));
    b.push_back(uint8_t(declaredLength >> 16));
    b.push_back(uint8_t(declaredLength >> 8));
    b.push_back(uint8_t(declaredLength));
    for (char c : std::string("PLTE")) b.push_back(uint8_t(c));
    b.insert(b.end(), dataBytes, 0x11);
    b.insert(b.end(), crcBytes, 0x22);
    return b;
}

}  // namespace

TEST(PNGInfo, LocatesThePaletteChunkOfARealFile) {
    std::vector<uint8_t> bytes = testsupport::encodeIndexedPng(twoEntryPicture());
    PNGInfo info = getPNGInfo(bytes.data(), bytes.size());
    ASSERT_TRUE(info.found());
    EXPECT_EQ(0, std::memcmp(info.chunkType, "PLTE", 4));
    // Signature (8) + IHDR chunk (4 + 4 + 13 + 4) puts the palette's length field at byte 33.
    EXPECT_EQ(offsetOf(bytes, info.chunkStart), 33u);
    EXPECT_EQ(info.chunkType, info.chunkStart + 4);
    EXPECT_EQ(info.paletteData, info.chunkType + 4);
    EXPECT_EQ(info.length, 6u);
    EXPECT_EQ(info.crcField, info.paletteData + 6);
    EXPECT_EQ(info.paletteData[3], 200);
}

TEST(PNGInfo, AnswersAllZeroWhenThereIsNoUsablePalette) {
    std::vector<uint8_t> real = testsupport::encodeIndexedPng(twoEntryPicture());
    PNGInfo realInfo = getPNGInfo(real.data(), real.size());
    // The CRC field is 4 bytes long, so this is the offset just past the palette chunk.
    size_t paletteEnd = offsetOf(real, realInfo.crcField) + 4;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> hugeLength = real;
    // The pointer belongs to the buffer of `real`, so it is turned into an offset and applied to
    // the copy. The length field then reads 0xFFFFFFFF, a value that could overflow a careless
    // end-of-chunk sum.
    std::memset(realInfo.chunkStart - real.data() + hugeLength.data(), 0xFF, 4);
    // Each entry breaks one condition. The cut palette keeps 3 of its 6 data bytes, the cut CRC
    // keeps 3 of its 4, and a tag at offset 0 has no room for the length field before it. In the
    // last entry the buffer holds 4 + 4 + 6 + 4 = 18 bytes, while a declared length of 7 needs 19.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x50}},
        {"not a png", std::vector<uint8_t>(std::begin("GIF89a plain text, no palette tag"),
                                           std::end("GIF89a plain text, no palette tag"))},
        {"true-colour png", testsupport::encodeRgbaPng(1, 1, {1, 2, 3, 4})},
        {"cut inside the palette",
         std::vector<uint8_t>(real.begin(), real.begin() + offsetOf(real, realInfo.paletteData) + 3)},
        {"cut inside the crc", std::vector<uint8_t>(real.begin(), real.begin() + paletteEnd - 1)},
        {"length field runs far past the end", hugeLength},
        {"tag too near the start for a length field", {'P', 'L', 'T', 'E', 0, 0, 0, 0, 0, 0}},
        {"tag split by the end", {0, 0, 0, 0, 'P', 'L', 'T'}},
        {"declared length one byte longer than the buffer", bareChunk(0, 7, 6, 4)},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_TRUE(allZero(getPNGInfo(bytes.data(), bytes.size()))) << c.name;
    }
    // A null pointer must be caught even when the size claims that there are bytes to read.
    EXPECT_TRUE(allZero(getPNGInfo(nullptr, 100)));
}

// The counterpart of the last refused case above: with a declared length of 6 the chunk needs
// exactly the 18 bytes present, so the bounds check must allow equality.
TEST(PNGInfo, AcceptsAChunkEndingExactlyAtTheBufferEnd) {
    std::vector<uint8_t> bytes = bareChunk(0, 6, 6, 4);
    PNGInfo info = getPNGInfo(bytes.data(), bytes.size());
    ASSERT_TRUE(info.found());
    EXPECT_EQ(info.chunkStart, bytes.data());
    EXPECT_EQ(info.crcField + 4, bytes.data() + bytes.size());
}

TEST(PNGInfo, TakesTheFirstTagEvenWhenALaterOneIsTheRealPalette) {
    // The first chunk starts after 3 filler bytes and declares 3 data bytes. The answers 3 and 3
    // can only come from it, as the second one declares 6.
    std::vector<uint8_t> bytes = bareChunk(3, 3, 3, 4);
    std::vector<uint8_t> second = bareChunk(0, 6, 6, 4);
    bytes.insert(bytes.end(), second.begin(), second.end());
    PNGInfo info = getPNGInfo(bytes.data(), bytes.size());
    ASSERT_TRUE(info.found());
    EXPECT_EQ(offsetOf(bytes, info.chunkStart), 3u);
    EXPECT_EQ(info.length, 3u);
}

TEST(PNGInfo, RecalculatedCrcIsThePngCrcOfTypeAndData) {
    std::vector<uint8_t> bytes = testsupport::encodeIndexedPng(twoEntryPicture());
    const std::vector<uint8_t> original = bytes;
    PNGInfo info = getPNGInfo(bytes.data(), bytes.size());
    ASSERT_TRUE(info.found());

    // Wiping the stored CRC first makes sure that the comparison below sees a computed value and
    // not the one that was there before.
    std::memset(info.crcField, 0, 4);
    recalculateChunkCrc(info);
    EXPECT_EQ(bytes, original) << "libpng's own CRC must be reproduced";

    // After a palette edit the CRC makes the decoder accept the file, and without it the decoder refuses.
    info.paletteData[0] = 99;
    int w, h;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(testsupport::decodePngToRgba(bytes, w, h, rgba));
    recalculateChunkCrc(info);
    ASSERT_TRUE(testsupport::decodePngToRgba(bytes, w, h, rgba));
    // The first pixel uses entry 0, whose alpha is 0, so this also relies on the decoder keeping
    // the colour of a fully transparent pixel.
    EXPECT_EQ(rgba[0], 99);

    PNGInfo none;
    recalculateChunkCrc(none);  // must not write anywhere
}
