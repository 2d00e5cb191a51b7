/*
 * Tests the drawing kit by reading back what it produced. The raster and blend tests draw shapes
 * whose result can be worked out by hand and compare single pixels or the summed alpha with it.
 * The PNG tests write a canvas to disk, then check the chunks and the decoded pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/art/PngReader.h"
#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/PngFile.h"

using namespace artkit;

namespace {

// A fully covered opaque pixel adds 1 and a half-covered one 0.5, so for an opaque paint the sum
// is the shape's area in pixels.
double totalAlpha(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.premultiplied(x, y)[3];
    return sum;
}

std::string tempPath(const char* name) {
    return (std::filesystem::path(QUILLORA_TEST_BINARY_DIR) / "art_kit" / name).string();
}

}  // namespace

TEST(ArtKitRasterTest, CoverageEqualsAreaForShapesOnFractionalCoordinates) {
    struct Case {
        const char* name;
        Path path;
        double area;
    };
    // The expected areas come from geometry, not from the rasteriser. The triangle's is half the
    // cross product of two edges from its first corner: (19.4 * 17.3 - 8.6 * 1.1) / 2 = 163.08.
    const Case cases[] = {
        {"rectangle", Path().rect(2.25, 3.5, 10.5, 7.75), 10.5 * 7.75},
        {"triangle", Path().polygon({{1.3, 1.1}, {20.7, 2.2}, {9.9, 18.4}}),
         std::fabs((20.7 - 1.3) * (18.4 - 1.1) - (9.9 - 1.3) * (2.2 - 1.1)) / 2},
        {"ellipse", Path().ellipse({16, 16}, 11.5, 7.25), M_PI * 11.5 * 7.25},
    };
    for (const Case& c : cases) {
        Canvas canvas(32, 32);
        canvas.fill(c.path, Color::grey(128));
        // Half a percent of the area is allowed, about 0.4 of a pixel for the rectangle's 81.375.
        EXPECT_NEAR(totalAlpha(canvas), c.area, c.area * 0.005) << c.name;
    }
}

TEST(ArtKitRasterTest, EvenOddLeavesAHoleAndNonZeroFillsIt) {
    Path ring;
    // Both circles wind the same way, so the centre is enclosed twice: an even count leaves it
    // empty, a non-zero one fills it.
    ring.ellipse({16, 16}, 12, 12).ellipse({16, 16}, 6, 6);
    Canvas evenOdd(32, 32), nonZero(32, 32);
    evenOdd.fill(ring, Color::grey(0), Blend::Over, 1.0, FillRule::EvenOdd);
    nonZero.fill(ring, Color::grey(0));
    EXPECT_FLOAT_EQ(evenOdd.pixel(16, 16).a, 0.f);
    EXPECT_FLOAT_EQ(nonZero.pixel(16, 16).a, 1.f);
    // This pixel's centre is 9.5 from the middle, between the radii 6 and 12, so it lies in the
    // ring itself.
    EXPECT_FLOAT_EQ(evenOdd.pixel(16, 6).a, 1.f);
}

TEST(ArtKitRasterTest, StrokeOfABentPolylineHasNoSeamsAndKeepsItsWidth) {
    Canvas canvas(64, 64);
    Path zigzag;
    zigzag.moveTo({5, 5}).lineTo({30, 55}).lineTo({35, 10}).lineTo({60, 50});
    canvas.stroke(zigzag, 6, Color::grey(0));
    // Fully opaque along the centre line, including at the sharp joints.
    for (double t = 0; t <= 1.0; t += 0.05) {
        Point p = lerp(Point{30, 55}, Point{35, 10}, t);
        EXPECT_GT(canvas.pixel(int(p.x), int(p.y)).a, 0.99f) << t;
    }
    // Nothing beyond half the width from the line.
    EXPECT_EQ(canvas.pixel(40, 30).a, 0.f);
}

TEST(ArtKitRasterTest, TransformScalesTheDrawingLikeAnHdSet) {
    Canvas sd(40, 40), hd(80, 80);
    hd.setTransform(Affine::scale(2, 2));
    Path shape = Path().ellipse({20, 20}, 12, 9);
    sd.fill(shape, Color::grey(90));
    hd.fill(shape, Color::grey(90));
    // Doubling both axes makes four times the area: about 339 pixels become 1357. The tolerance is
    // one percent of the smaller picture.
    EXPECT_NEAR(totalAlpha(hd), 4 * totalAlpha(sd), totalAlpha(sd) * 0.01);
}

TEST(ArtKitBlendTest, AtopShadesOnlyInsideAndEraseCutsOut) {
    Canvas canvas(20, 20);
    canvas.fill(Path().rect(0, 0, 10, 20), Color::grey(128));
    // Reaches from x 5 to 20, but the canvas is filled only up to x 10, so just the strip from 5
    // to 10 may change.
    canvas.fill(Path().rect(5, 0, 15, 10), Color::grey(0), Blend::Atop);
    EXPECT_FLOAT_EQ(canvas.pixel(7, 5).r, 0.f);   // shaded inside
    EXPECT_FLOAT_EQ(canvas.pixel(15, 5).a, 0.f);  // nothing added outside
    canvas.fill(Path().rect(0, 15, 20, 5), Color::grey(255), Blend::Erase);
    EXPECT_FLOAT_EQ(canvas.pixel(2, 17).a, 0.f);
    // Left of the shading and above the erased band, so it must still have the first fill's grey.
    EXPECT_NEAR(canvas.pixel(2, 12).r, 128 / 255.f, 1e-5);
}

TEST(ArtKitBlendTest, GradientsRunBetweenTheirStops) {
    Canvas canvas(101, 3);
    // The ends lie on the centres of the first and last pixels, so pixels 0, 50 and 100 fall at
    // exactly 0, a half and 1 of the way: 0, 100 and 200.
    canvas.fill(Path().rect(0, 0, 101, 3),
                Paint::linear({0.5, 0}, {100.5, 0}, {{0, Color::grey(0)}, {1, Color::grey(200)}}));
    EXPECT_NEAR(canvas.pixel(0, 1).r * 255, 0, 0.5);
    EXPECT_NEAR(canvas.pixel(50, 1).r * 255, 100, 0.5);
    EXPECT_NEAR(canvas.pixel(100, 1).r * 255, 200, 0.5);
    Canvas radial(21, 21);
    radial.fill(Path().rect(0, 0, 21, 21),
                Paint::radial({10.5, 10.5}, 10, 10, {{0, Color::grey(255)}, {1, Color::grey(0)}}));
    EXPECT_GT(radial.pixel(10, 10).r, radial.pixel(15, 10).r);
    // Both pixels lie 5 from the centre, one to the right and one along y, so equal radii must
    // give equal shades.
    EXPECT_NEAR(radial.pixel(15, 10).r, radial.pixel(10, 15).r, 1e-6);
}

TEST(ArtKitPngTest, GreyIndexedFileHasExactlyTheHeaderPaletteTransparencyAndDataChunks) {
    Canvas canvas(48, 40);
    canvas.fill(Path().ellipse({24, 20}, 20, 16),
                Paint::radial({20, 16}, 24, 24, {{0, Color::grey(230)}, {1, Color::grey(40)}}));
    // The red outline makes sure that colour is really turned into grey and not just copied from
    // one channel.
    canvas.stroke(Path().ellipse({24, 20}, 20, 16), 2, Color::rgb(200, 10, 10));
    std::string path = tempPath("grey.png");
    ASSERT_TRUE(writeGreyIndexedPng(path, canvas));

    std::vector<PngChunk> chunks = readPngChunks(path);
    std::vector<std::string> types;
    types.reserve(chunks.size());
    for (const PngChunk& c : chunks) types.push_back(c.type);
    // The whole list is compared, so an additional chunk or another order fails too.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(chunks[0].data[8], 8);  // bit depth
    EXPECT_EQ(chunks[0].data[9], 3);  // colour type: palette
    const std::vector<uint8_t>& plte = chunks[1].data;
    ASSERT_EQ(plte.size() % 3, 0u);
    // At most 256 palette entries of three bytes each.
    ASSERT_LE(plte.size(), 768u);
    for (size_t i = 0; i < plte.size(); i += 3) {
        EXPECT_EQ(plte[i], plte[i + 1]);
        EXPECT_EQ(plte[i], plte[i + 2]);
    }
    // Transparency takes one byte per palette entry and may stop early, but may not have more
    // entries than the palette.
    EXPECT_LE(chunks[2].data.size() * 3, plte.size());

    // Decoded pixels stay within a few levels of the picture's grey and alpha.
    DecodedPng decoded = decodePng(path);
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(decoded.width, 48);
    int worst = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            Color c = canvas.pixel(x, y);
            const uint8_t* p = &decoded.rgba[(y * 48 + x) * 4];
            int alpha = int(std::lround(c.a * 255));
            worst = std::max(worst, std::abs(alpha - p[3]));
            // Grey is compared only where the picture is opaque; elsewhere alpha alone is checked.
            if (alpha == 255) {
                // The weights are those of luma: the outline's (200, 10, 10) gives 59.8 + 5.87 +
                // 1.14, rounded to 67.
                int grey = int(std::lround((0.299 * c.r + 0.587 * c.g + 0.114 * c.b) * 255));
                worst = std::max(worst, std::abs(grey - p[0]));
            }
        }
    }
    // The room is needed because grey and alpha together have to fit into one palette of at most
    // 256 entries.
    EXPECT_LE(worst, 8);
}

TEST(ArtKitPngTest, RgbaFileKeepsColourAndAlpha) {
    Canvas canvas(8, 8);
    canvas.fill(Path().rect(0, 0, 4, 8), Color::rgb(250, 120, 10));
    canvas.fill(Path().rect(4, 0, 4, 8), Color::rgb(0, 60, 200, 0.5));
    std::string path = tempPath("rgba.png");
    ASSERT_TRUE(writeRgbaPng(path, canvas));
    DecodedPng decoded = decodePng(path);
    ASSERT_TRUE(decoded.ok);
    // Row 3, column 1 of an 8-pixel-wide picture, byte 100; the right-hand sample is column 6,
    // byte 120.
    const uint8_t* left = &decoded.rgba[(3 * 8 + 1) * 4];
    const uint8_t* right = &decoded.rgba[(3 * 8 + 6) * 4];
    EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}), (std::vector<int>{250, 120, 10, 255}));
    // Alpha 0.5 is 127.5 of 255 and comes back as 128. The colour comes back at full strength, not
    // multiplied by that alpha.
    EXPECT_EQ((std::vector<int>{right[0], right[1], right[2], right[3]}), (std::vector<int>{0, 60, 200, 128}));
    for (const PngChunk& c : readPngChunks(path)) EXPECT_NE(c.type, "sRGB");
}

TEST(ArtKitBlendTest, TransformedDrawingRotatesAndScalesThePicture) {
    // A 4 × 2 picture, left half black and right half white, turned a quarter and doubled.
    Canvas source(4, 2);
    source.fill(Path().rect(0, 0, 2, 2), Color::grey(0));
    source.fill(Path().rect(2, 0, 2, 2), Color::grey(255));
    Canvas target(20, 20);
    // The rightmost factor acts first: scale, then turn, then move. Another order would put the
    // picture elsewhere.
    target.drawTransformed(source, Affine::translate(10, 2) * Affine::rotate(90) * Affine::scale(2, 2));
    // (x, y) lands on (10 - 2y, 2 + 2x): the picture covers x 6..10 and y 2..10 of the target.
    EXPECT_NEAR(target.pixel(8, 3).r, 0.f, 0.02);  // from the black half
    EXPECT_NEAR(target.pixel(8, 3).a, 1.f, 0.02);
    EXPECT_NEAR(target.pixel(8, 8).r, 1.f, 0.02);  // from the white half
    // The centre of this pixel, (8.5, 14.5), goes back to x 6.25 in a source only 4 wide.
    EXPECT_FLOAT_EQ(target.pixel(8, 14).a, 0.f);   // beyond the source's far end
    EXPECT_FLOAT_EQ(target.pixel(12, 5).a, 0.f);   // beside it
}
