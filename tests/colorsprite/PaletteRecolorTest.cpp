/*
 * Checks the palette and pixel recolouring functions by their visible result. Most tests build a
 * small indexed picture with one pixel per palette entry, send it through recolour, which encodes,
 * rewrites and decodes it, and compare the pixels with a table of expected colours. Alpha is
 * compared separately, since no rewrite may change it. The texture key, the direct pixel
 * replacement and the refusal of a picture without a palette are tested without that round trip.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/PaletteRecolor.h"
#include "tests/support/IndexedPng.h"

using qe::Color3B;
using testsupport::IndexedPng;

namespace {

const Color3B kGreen(0, 255, 0), kBlue(0, 0, 255), kRed(255, 0, 0);

// Pixel i uses entry i, so the decoded row reads as the palette itself. Each entry gets its own
// alpha, 255, 215, 175 and so on, so that a mixed-up alpha shows. The formula stays above zero for
// up to seven entries; an eighth would wrap around.
IndexedPng pictureWithPalette(const std::vector<Color3B>& palette) {
    IndexedPng png;
    png.width = int(palette.size());
    png.height = 1;
    png.palette = palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        png.alpha.push_back(uint8_t(255 - 40 * i));
        png.indices.push_back(uint8_t(i));
    }
    return png;
}

// Recolours the encoded picture with `rewrite` and answers the decoded pixels, one per palette
// entry; the decoder refuses a bad CRC, so success also proves the chunk was re-sealed.
std::vector<qe::Color4B> recolour(const IndexedPng& png, const PaletteRewrite& rewrite) {
    std::vector<uint8_t> bytes = testsupport::encodeIndexedPng(png);
    const std::vector<uint8_t> before = bytes;
    EXPECT_TRUE(rewritePNGPalette(bytes, rewrite));

    // The chunk is located again in the rewritten bytes. Everything before the palette data, its
    // length and tag included, and everything after its CRC must equal the original, so a rewrite
    // may touch only the colours and the CRC.
    PNGInfo info = getPNGInfo(bytes.data(), bytes.size());
    size_t paletteBegin = size_t(info.paletteData - bytes.data());
    size_t crcEnd = size_t(info.crcField - bytes.data()) + 4;
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + paletteBegin, before.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + crcEnd, bytes.end(), before.begin() + crcEnd)) << "tRNS, IDAT must stay";

    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(testsupport::decodePngToRgba(bytes, w, h, rgba));
    std::vector<qe::Color4B> pixels;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.emplace_back(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    return pixels;
}

// Drops alpha so that the result can be compared with the Color3B tables; the callers check alpha
// on its own.
std::vector<Color3B> rgbOf(const std::vector<qe::Color4B>& pixels) {
    std::vector<Color3B> out;
    for (const auto& p : pixels) out.emplace_back(p.r, p.g, p.b);
    return out;
}

Color3B grey(uint8_t v) { return Color3B(v, v, v); }

}  // namespace

TEST(TextureKey, RunsTheDecimalChannelsTogetherBeforeThePath) {
    EXPECT_EQ(textureKeyForColors("a/b.png", {Color3B(200, 100, 50)}), "20010050a/b.png");
    EXPECT_EQ(textureKeyForColors("a/b.png", {}), "a/b.png");
    // Channels are written without padding or separators: 0, 0, 0 and 255, 7, 10 run together as
    // 000255710.
    EXPECT_EQ(textureKeyForColors("p", {Color3B(0, 0, 0), Color3B(255, 7, 10)}), "000255710p");
    // Both colours give the digits 1234, so a key does not identify its colours uniquely.
    EXPECT_EQ(textureKeyForColors("p", {Color3B(1, 23, 4)}), textureKeyForColors("p", {Color3B(12, 3, 4)}));
}

// Entries 128 and 127 land one above and one below the target, while 0 and 255 stay as they are.
// The target is first limited to the range 5 to 250, channel by channel: in the last case 200, 0,
// 255 acts as 200, 5, 250, which gives 201, 6, 251 for the entry 128.
TEST(GrayscalePalette, ShiftsEachChannelAroundTheLimitedTarget) {
    const IndexedPng png = pictureWithPalette({grey(128), grey(127), grey(0), grey(255)});
    struct Case {
        Color3B target;
        std::vector<Color3B> expected;
    };
    const std::vector<Case> cases = {
        {grey(200), {grey(201), grey(199), grey(0), grey(255)}},
        {grey(0), {grey(6), grey(4), grey(0), grey(255)}},        // 0 acts as 5
        {grey(255), {grey(251), grey(249), grey(0), grey(255)}},  // 255 acts as 250
        {Color3B(200, 0, 255), {Color3B(201, 6, 251), Color3B(199, 4, 249), grey(0), grey(255)}},
    };
    for (const auto& c : cases) {
        auto pixels = recolour(png, [&](const PNGInfo& info) { replacePaletteGrayscale(info, c.target, 250, 5); });
        EXPECT_EQ(rgbOf(pixels), c.expected) << int(c.target.r) << "," << int(c.target.g) << "," << int(c.target.b);
        for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i].a, png.alpha[i]) << "alpha of entry " << i;
    }
}

TEST(ReplacePalette, WritesCollectedMarksSoNewColoursAreNeverCompared) {
    const Color3B other(1, 2, 3), first(9, 9, 9), second(8, 8, 8);
    struct Case {
        const char* name;
        std::vector<Color3B> palette, sources, targets, expected;
    };
    // Sources and targets pair up by index. A source without a target at its index changes
    // nothing, which is why blue survives in the case with one target for two sources. A
    // difference of 1 in a single channel is enough to prevent a match.
    const std::vector<Case> cases = {
        // Green becomes blue and must not go on to become blue's target.
        {"chain", {kGreen, kBlue, kRed, other}, {kGreen, kBlue}, {kBlue, kRed}, {kBlue, kRed, kRed, other}},
        {"first source wins", {kRed, other}, {kRed, kRed}, {first, second}, {first, other}},
        {"no source matches", {other, grey(128)}, {kGreen}, {kRed}, {other, grey(128)}},
        {"targets shorter than sources", {kGreen, kBlue}, {kGreen, kBlue}, {kRed}, {kRed, kBlue}},
        {"only exact matches", {Color3B(0, 254, 0), kGreen}, {kGreen}, {kRed}, {Color3B(0, 254, 0), kRed}},
    };
    for (const auto& c : cases) {
        const IndexedPng png = pictureWithPalette(c.palette);
        auto pixels = recolour(png, [&](const PNGInfo& info) { replacePaletteColors(info, c.sources, c.targets); });
        EXPECT_EQ(rgbOf(pixels), c.expected) << c.name;
        for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i].a, png.alpha[i]) << c.name;
    }
}

// Each entry takes the hue of the given colour but keeps its own saturation and lightness. Full
// red and full blue therefore both become full green, and a grey, having no saturation, looks the
// same under every hue.
TEST(HueShiftPalette, TakesOnlyTheHueOfTheColourAndKeepsGreys) {
    const IndexedPng png = pictureWithPalette({kRed, grey(128), grey(0), grey(255), kBlue});
    struct Case {
        Color3B colour;
        std::vector<Color3B> expected;
    };
    const std::vector<Case> cases = {
        {kGreen, {kGreen, grey(128), grey(0), grey(255), kGreen}},
        // A pale green has hue 120 too: its saturation and lightness do not carry over.
        {Color3B(100, 200, 100), {kGreen, grey(128), grey(0), grey(255), kGreen}},
        {kBlue, {kBlue, grey(128), grey(0), grey(255), kBlue}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << int(c.colour.r) << ", " << int(c.colour.g) << ", "
                                        << int(c.colour.b));
        auto pixels = recolour(png, [&](const PNGInfo& info) { shiftPaletteHue(info, c.colour); });
        EXPECT_EQ(rgbOf(pixels), c.expected);
        for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(pixels[i].a, png.alpha[i]);
    }
}

TEST(ReplacePixels, ReplacesRgbByFirstMatchAndKeepsAlpha) {
    std::vector<uint8_t> rgba = {
        0, 255, 0,   10,   // green
        0, 0,   255, 200,  // blue
        9, 9,   9,   255,  // neither
        0, 255, 0,   0,    // green, fully transparent
    };
    // The count is in pixels, so 4 covers all 16 bytes. Green appears twice among the sources, and
    // its first pair wins, giving red and not blue. The blue pixel becomes green and is not
    // matched a second time.
    replacePixelColors(rgba.data(), 4, {kGreen, kBlue, kGreen}, {kRed, kGreen, kBlue});
    const std::vector<uint8_t> expected = {255, 0, 0, 10, 0, 255, 0, 200, 9, 9, 9, 255, 255, 0, 0, 0};
    EXPECT_EQ(rgba, expected);
}

TEST(RewritePNGPalette, LeavesBytesWithoutAPaletteUntouched) {
    std::vector<uint8_t> bytes = testsupport::encodeRgbaPng(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    const std::vector<uint8_t> before = bytes;
    // The flag tells a rewrite that was never called from one that ran and happened to change
    // nothing.
    bool called = false;
    EXPECT_FALSE(rewritePNGPalette(bytes, [&](const PNGInfo&) { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(bytes, before);
}
