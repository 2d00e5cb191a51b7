/*
 * Checks that images survive the trip through PNG bytes and files, as RGBA and with a palette, and
 * that bad input is refused. The tests build a small known picture, encode or save it, decode it
 * into a second image and compare pixels or indices. The failure tests announce the expected
 * engine message first, then make the call that must return false. Images come from create
 * functions and are not deleted here; the fixture drains the autorelease pool after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

// The rows are 0 1 2 and 2 1 0, so pixel (2, 0) uses entry 2 and pixel (1, 1) uses entry 1. The
// check inside is an EXPECT because gtest's ASSERT macros need a function that returns void.
Image* indexedFixture() {
    // 3 × 2 indices over a palette with a transparent entry, as item art is shipped.
    std::vector<Color4B> palette = {{0, 0, 0, 0}, {128, 128, 128, 255}, {250, 10, 20, 128}};
    Image* image = Image::create();
    EXPECT_TRUE(image->initWithIndexedData({0, 1, 2, 2, 1, 0}, palette, 3, 2));
    return image;
}

TEST_F(ImageTest, RGBARoundTripsThroughPNG) {
    std::vector<uint8_t> rgba = {1, 2, 3, 4, 250, 251, 252, 253, 0, 0, 0, 0, 255, 255, 255, 255};
    Image* original = Image::createWithRawData(rgba, 2, 2);
    ASSERT_NE(original, nullptr);
    std::vector<uint8_t> png;
    ASSERT_TRUE(original->encodePNG(png));
    Image* decoded = Image::create();
    ASSERT_TRUE(decoded->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(decoded->getWidth(), 2);
    EXPECT_EQ(decoded->getHeight(), 2);
    EXPECT_EQ(decoded->getData(), rgba);  // straight alpha, nothing premultiplied on the way
}

TEST_F(ImageTest, IndexedPNGDecodesToRGBAOrKeepsItsPalette) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(indexedFixture()->encodePNG(png));

    Image* rgba = Image::create();
    ASSERT_TRUE(rgba->initWithImageData(png.data(), png.size()));
    EXPECT_FALSE(rgba->isIndexed());
    EXPECT_TRUE(colorNear(rgba->getPixel(0, 0), Color4B(0, 0, 0, 0), 0));
    EXPECT_TRUE(colorNear(rgba->getPixel(2, 0), Color4B(250, 10, 20, 128), 0));
    EXPECT_TRUE(colorNear(rgba->getPixel(1, 1), Color4B(128, 128, 128, 255), 0));

    Image* kept = Image::create();
    // The third argument asks for the palette to be kept; without it the same bytes came out as
    // RGBA above.
    ASSERT_TRUE(kept->initWithImageData(png.data(), png.size(), true));
    ASSERT_TRUE(kept->isIndexed());
    EXPECT_EQ(kept->getData(), (std::vector<uint8_t>{0, 1, 2, 2, 1, 0}));
    ASSERT_EQ(kept->getPalette().size(), 3u);
    EXPECT_EQ(kept->getPalette()[2], Color4B(250, 10, 20, 128));
}

TEST_F(ImageTest, PatchedPaletteWithoutANewCrcIsRefused) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(indexedFixture()->encodePNG(png));
    // The decoder checks chunk CRCs, so a patched palette without a new CRC must be refused.
    for (size_t i = 4; i + 4 <= png.size(); ++i) {
        // A PNG chunk is length, type, data, CRC. The type takes 4 bytes and entry 0 takes 3 (RGB,
        // no alpha), so i + 4 + 3 is the red of entry 1, which changes from 128 to 77.
        if (std::string(png.begin() + i, png.begin() + i + 4) == "PLTE") {
            png[i + 4 + 3] = 77;  // entry 1, red
            break;
        }
    }
    Image* image = Image::create();
    qtest::ExpectEngineError refused("Image: cannot decode the PNG: PLTE");
    EXPECT_FALSE(image->initWithImageData(png.data(), png.size()));
    EXPECT_NE(image->getErrorMessage().find("cannot decode"), std::string::npos) << image->getErrorMessage();
}

struct BadInput {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* messagePart;
};

TEST_F(ImageTest, BadInputFailsWithAClearMessageAndLeavesTheImageAlone) {
    std::vector<uint8_t> good;
    ASSERT_TRUE(indexedFixture()->encodePNG(good));
    // Half the file still holds the PNG signature, so this case gets past the "not a PNG" check
    // and fails in decoding.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> corruptHeader = good;
    // Signature, chunk length and type take 16 bytes and the width 4, so byte 20 is the top byte
    // of the height: 0 becomes 255.
    corruptHeader[20] ^= 0xff;  // inside IHDR: its CRC no longer matches
    const BadInput cases[] = {
        {"empty", {}, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
        {"truncated", truncated, "cannot decode"},
        {"corrupt header", corruptHeader, "cannot decode"},
    };
    for (const BadInput& c : cases) {
        // Start from a valid 1 × 1 image so that the checks below can tell whether a failed load
        // touched its size or data.
        Image* image = Image::createWithRawData({9, 9, 9, 9}, 1, 1);
        qtest::ExpectEngineError reported(c.messagePart);
        EXPECT_FALSE(image->initWithImageData(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_NE(image->getErrorMessage().find(c.messagePart), std::string::npos)
            << c.name << ": " << image->getErrorMessage();
        EXPECT_EQ(image->getWidth(), 1) << c.name;
        EXPECT_EQ(image->getData(), (std::vector<uint8_t>{9, 9, 9, 9})) << c.name;
    }
}

TEST_F(ImageTest, MissingOrNonPNGFilesFailWithTheirName) {
    std::string dir = qtest::freshTestDirectory("ImageTest");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(dir + "fake.png") << "GIF89a not really";
    Image* image = Image::create();
    qtest::ExpectEngineError missing("absent.png");
    qtest::ExpectEngineError notAPicture("not a PNG");
    EXPECT_FALSE(image->initWithImageFile(dir + "absent.png"));
    EXPECT_NE(image->getErrorMessage().find("absent.png"), std::string::npos);
    EXPECT_FALSE(image->initWithImageFile(dir + "fake.png"));
    EXPECT_NE(image->getErrorMessage().find("fake.png"), std::string::npos);
    EXPECT_NE(image->getErrorMessage().find("not a PNG"), std::string::npos);
}

TEST_F(ImageTest, SavesToAFileThatDecodesBack) {
    std::string path = qtest::freshTestDirectory("ImageSave") + "out.png";
    ASSERT_TRUE(indexedFixture()->saveToFile(path));
    Image* back = Image::create();
    ASSERT_TRUE(back->initWithImageFile(path, true));
    EXPECT_EQ(back->getData(), (std::vector<uint8_t>{0, 1, 2, 2, 1, 0}));
    qtest::ExpectEngineError unwritable("cannot write \"/nonexistent-dir/x/out.png\"");
    EXPECT_FALSE(indexedFixture()->saveToFile("/nonexistent-dir/x/out.png"));
}

TEST_F(ImageTest, RawAndIndexedDataMustMatchTheirSize) {
    Image* image = Image::create();
    qtest::ExpectEngineError rawSize("raw RGBA data does not match its size");
    qtest::ExpectEngineError outsideThePalette("an index lies outside the palette");
    qtest::ExpectEngineError indexedSize("indexed data does not match its size or palette");
    // One pixel needs 4 bytes and gets 3. In the next call 0 bytes do match 0 × 0 pixels, yet an
    // empty picture is refused all the same.
    EXPECT_FALSE(image->initWithRawData({1, 2, 3}, 1, 1));
    EXPECT_FALSE(image->initWithRawData({}, 0, 0));
    EXPECT_FALSE(image->initWithIndexedData({0, 3}, {{0, 0, 0, 255}}, 2, 1));  // index beyond the palette
    // One index fits 1 × 1, so it is the empty palette that makes this call fail.
    EXPECT_FALSE(image->initWithIndexedData({0}, {}, 1, 1));
}

}  // namespace
