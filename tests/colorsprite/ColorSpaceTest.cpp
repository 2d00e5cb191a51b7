/*
 * Pins the conversions between RGB, HSV, HSL and packed integers to values worked out by hand,
 * with attention to hue sectors, greys and rounding. RGBtoHSV and HSVtoRGB take channels,
 * saturation and value from 0 to 1, while the byte colour structs hold saturation, value and
 * lightness as percentages; hue is in degrees in both.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/ColorSpace.h"
#include "tests/support/Describe.h"

using qe::Color3B;

// Hue starts at 0, 120 or 240 for a red, green or blue maximum and moves by 60 times the
// difference of the other two over the spread: (0.5, 0.25, 0) gives 60 * 0.25 / 0.5 = 30. Black
// answers -1 but the other grey 0, so -1 does not mark every grey.
TEST(ColorSpace, RGBtoHSVFollowsTheMaxChannel) {
    struct Case {
        float r, g, b, h, s, v;
    };
    const Case cases[] = {
        {0, 0, 0, -1, 0, 0},  // black has no hue
        {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
        {1, 0, 0, 0, 1, 1},
        {0, 1, 0, 120, 1, 1},
        {0, 0, 1, 240, 1, 1},
        {1, 0, 1, 300, 1, 1},  // negative sector wraps around
        {1, 1, 0, 60, 1, 1},   // red tested before green on a tie
        {0.5f, 0.25f, 0, 30, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rgb " << c.r << ", " << c.g << ", " << c.b);
        float h, s, v;
        SCOPED_TRACE(testing::Message() << "rgb " << c.r << " " << c.g << " " << c.b);
        RGBtoHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_FLOAT_EQ(h, c.h);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(v, c.v);
    }
}

// Takes the middle of each 60 degree sector at full saturation and value, where the channel
// between the extremes is 0.5.
TEST(ColorSpace, HSVtoRGBCoversEverySector) {
    struct Case {
        float h, r, g, b;
    };
    const Case cases[] = {
        {30, 1, 0.5f, 0},  {90, 0.5f, 1, 0},  {150, 0, 1, 0.5f}, {210, 0, 0.5f, 1},
        {270, 0.5f, 0, 1}, {330, 1, 0, 0.5f}, {-30, 1, 0, 0.5f},  // a negative sector takes the last case
    };
    for (const auto& c : cases) {
        float r, g, b;
        HSVtoRGB(r, g, b, c.h, 1, 1);
        EXPECT_FLOAT_EQ(r, c.r) << c.h;
        EXPECT_FLOAT_EQ(g, c.g) << c.h;
        EXPECT_FLOAT_EQ(b, c.b) << c.h;
    }
    float r, g, b;
    // Without saturation the hue has no effect and every channel equals v.
    HSVtoRGB(r, g, b, 200, 0, 0.3f);
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_FLOAT_EQ(g, 0.3f);
    EXPECT_FLOAT_EQ(b, 0.3f);
}

TEST(ColorSpace, ByteConversionsTruncateInsteadOfRounding) {
    // v 0.5 gives 127.5 and p 0.25 gives 63.75.
    EXPECT_EQ(hsvToColor(HSVColor3B{0, 50, 50}), Color3B(127, 63, 63));
    EXPECT_EQ(hslToColor(HSLColor3B{0, 0, 50}), Color3B(127, 127, 127));
    // L 0.25, S 1: q 0.5 on the blue channel, 127.5 again.
    EXPECT_EQ(hslToColor(HSLColor3B{240, 100, 25}), Color3B(0, 0, 127));
    HSVColor3B hsv = colorToHSV(Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(hsv.s, 100);
    EXPECT_FLOAT_EQ(hsv.v, 100);
}

// For (255, 0, 51) the hue is 60 * (0 - 0.2) = -12, plus 360 = 348. For (51, 102, 51) the
// saturation is 0.2 / 0.6, a third; for (255, 51, 51) it is 0.8 / (2 - 1.2) = 1.
TEST(ColorSpace, RGBtoHSLPicksHueBranchAndSaturationFormula) {
    struct Case {
        Color3B colour;
        float h, s, l;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0, 100, 50},
        {{0, 255, 255}, 180, 100, 50},
        {{0, 0, 255}, 240, 100, 50},
        {{255, 0, 51}, 348, 100, 50},  // max red, g < b: the +360 branch
        {{255, 255, 255}, 0, 0, 100},
        {{0, 0, 0}, 0, 0, 0},
        {{255, 51, 51}, 0, 100, 60},           // L > 0.5 uses 2 - (max + min)
        {{51, 102, 51}, 120, 100.0f / 3, 30},  // L <= 0.5 uses max + min
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testsupport::describe(c.colour));
        HSLColor3B hsl = colorToHSL(c.colour);
        EXPECT_NEAR(hsl.h, c.h, 1e-3);
        EXPECT_NEAR(hsl.s, c.s, 1e-3);
        EXPECT_NEAR(hsl.l, c.l, 1e-3);
    }
}

// Truncation on the way back can lose one level, hence the tolerance of 1. The steps divide 255
// evenly, so both ends of each channel are included.
TEST(ColorSpace, HSLRoundTripStaysWithinOneLevel) {
    for (int r = 0; r < 256; r += 17) {
        for (int g = 0; g < 256; g += 51) {
            for (int b = 0; b < 256; b += 85) {
                Color3B c(r, g, b);
                SCOPED_TRACE(testsupport::describe(c));
                Color3B back = hslToColor(colorToHSL(c));
                EXPECT_NEAR(back.r, c.r, 1);
                EXPECT_NEAR(back.g, c.g, 1);
                EXPECT_NEAR(back.b, c.b, 1);
            }
        }
    }
}

TEST(ColorSpace, PackedColourPutsRedHighAndIgnoresTopByte) {
    EXPECT_EQ(color3BToint444(Color3B(255, 128, 0)), 0xFF8000);
    EXPECT_EQ(color3BToint444(Color3B(1, 2, 3)), 0x010203);
    EXPECT_EQ(int444ToColor3B(0xFF8000), Color3B(255, 128, 0));
    // The top byte 0xAB makes the int negative, and its sign must not leak into red.
    EXPECT_EQ(int444ToColor3B(int(0xABFF8000u)), Color3B(255, 128, 0));
    EXPECT_EQ(int444ToColor3B(0x7F010203), Color3B(1, 2, 3));
}
