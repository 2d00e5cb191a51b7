/*
 * Writes small PNG files, has ColorSprite recolour them by grey shading, palette or pixel
 * replacement or hue shift, and reads the texels back from a drawn frame. Recoloured textures are
 * shared through the TextureCache under keys that contain colour digits and the path, so the cache
 * is emptied before each test and is itself checked in several. Failures are judged by a null
 * sprite, the messages logged and an unchanged texture count.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/ColorSprite/ColorSprite.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

using qe::Color3B;
using qe::Color4B;

namespace {

const Color3B kGreen(0, 255, 0), kBlue(0, 0, 255), kRed(255, 0, 0);

// Draws recoloured textures pixel for pixel at the origin, so each pixel centre samples one
// texel centre exactly (linear filtering mixes in nothing).
class ColorSpriteTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The cache and the message log outlive a test: a texture left under the same key would be
        // answered in place of a new one, and old entries would be counted by assertBoxes.
        qe::TextureCache::getInstance().removeAllTextures();
        qe::MessageBox::clearLog();
        dir_ = qtest::freshTestDirectory("colorsprite");
    }

    // A row of one pixel per entry, with per-entry alpha.
    std::string writePalettePicture(const std::string& name, const std::vector<Color3B>& palette,
                                    const std::vector<uint8_t>& alpha = {}) {
        testsupport::IndexedPng png;
        png.width = int(palette.size());
        png.height = 1;
        png.palette = palette;
        png.alpha = alpha;
        // Pixel i uses palette entry i, so texel i of the drawn row tells what became of that
        // entry. Indices are bytes, which limits a palette to 256 entries.
        for (size_t i = 0; i < palette.size(); ++i) png.indices.push_back(uint8_t(i));
        std::string path = dir_ + name;
        EXPECT_TRUE(testsupport::writeBytes(path, testsupport::encodeIndexedPng(png)));
        return path;
    }

    // The texture's texels as drawn over transparent black: premultiplied colours.
    std::vector<Color4B> drawnTexels(qe::Texture2D* texture) {
        std::vector<Color4B> texels;
        // A null texture gives an empty list, which texelsNear then reports as a wrong texel
        // count.
        if (!texture) return texels;
        qe::Sprite* sprite = qe::Sprite::createWithTexture(texture);
        // With the anchor in the corner, texel 0 lands on pixel 0; an anchor in the middle would
        // put half of the row outside the frame.
        sprite->setAnchorPoint(qe::Vec2(0, 0));
        beginFrame(Color4B(0, 0, 0, 0));
        sprite->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        endFrame();
        // Reads row 0 only, which suits pictures one pixel high.
        for (int i = 0; i < texture->getPixelsWide(); ++i) texels.push_back(pixelAt(i, 0));
        return texels;
    }

    // Counts the assert boxes since the log was last cleared; boxes with other titles are left
    // out.
    static int assertBoxes() {
        int count = 0;
        for (const auto& entry : qe::MessageBox::log()) count += entry.title == "Assert error";
        return count;
    }

    std::string dir_;
};

::testing::AssertionResult texelsNear(const std::vector<Color4B>& actual, const std::vector<Color4B>& expected) {
    // The sizes must agree first, as the loop uses the actual list's length to index both.
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "texel count " << actual.size();
    for (size_t i = 0; i < actual.size(); ++i) {
        auto near = qtest::colorNear(actual[i], expected[i]);
        if (!near) return near << " at entry " << i;
    }
    return ::testing::AssertionSuccess();
}

// At full alpha premultiplying changes nothing, so this grey can be compared as it is.
Color4B opaque(uint8_t v) { return Color4B(v, v, v, 255); }

// What a straight-alpha texel reads back as: the engine's textures hold premultiplied alpha.
Color4B premultiplied(const Color4B& c) {
    // Adding 127 before dividing rounds to the nearest level: 255 at alpha 200 gives 51127 / 255 =
    // 200, and 9 at alpha 200 gives 1927 / 255 = 7.
    auto scale = [&](uint8_t v) { return uint8_t((v * c.a + 127) / 255); };
    return Color4B(scale(c.r), scale(c.g), scale(c.b), c.a);
}

}  // namespace

// The greys on either side of the middle come out just above and just below the requested colour,
// while black and white stay as they are. The last pixel has the same grey as the first but alpha
// 0, so it reads back as all zeros.
TEST_F(ColorSpriteTest, GrayscaleMethodShadesTheDecodedTextureAndKeepsAlpha) {
    std::string path = writePalettePicture("shades.png",
                                           {Color3B(128, 128, 128), Color3B(127, 127, 127), Color3B(0, 0, 0),
                                            Color3B(255, 255, 255), Color3B(128, 128, 128)},
                                           {255, 255, 255, 255, 0});
    ColorSprite* sprite = ColorSprite::createWithReplacedPLTEGrayscaleColors(path, Color3B(200, 0, 255));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), qe::Size(5, 1));
    EXPECT_TRUE(texelsNear(drawnTexels(sprite->getTexture()), {Color4B(201, 6, 251, 255), Color4B(199, 4, 249, 255),
                                                               opaque(0), opaque(255), Color4B(0, 0, 0, 0)}));
    // The key is the red, green and blue digits without separators, then the path: 200, 0 and 255
    // become 2000255.
    EXPECT_EQ(qe::TextureCache::getInstance().textureForKey("2000255" + path), sprite->getTexture());
    EXPECT_EQ(sprite->getImageFile(), path) << "the host finds recoloured sprites by their file";
}

TEST_F(ColorSpriteTest, SecondRequestForAKeyIsACacheHitWithoutReadingTheFile) {
    std::string path = writePalettePicture("once.png", {Color3B(128, 128, 128)});
    ColorSprite* probe = ColorSprite::createWithFile(path);
    ASSERT_NE(probe, nullptr);
    qe::Texture2D* first = probe->initWithReplacedPLTEGrayscaleColors(path, kRed, 250, 5);
    ASSERT_NE(first, nullptr);
    // With the file gone, the second request can only be answered from the cache.
    std::filesystem::remove(path);
    EXPECT_EQ(probe->initWithReplacedPLTEGrayscaleColors(path, kRed, 250, 5), first);
    // The digits of (1, 23, 4) and (12, 3, 4) run together alike: one key, one texture.
    std::string shared = writePalettePicture("shared.png", {Color3B(128, 128, 128)});
    ColorSprite* a = ColorSprite::createWithReplacedPLTEGrayscaleColors(shared, Color3B(1, 23, 4));
    ColorSprite* b = ColorSprite::createWithReplacedPLTEGrayscaleColors(shared, Color3B(12, 3, 4));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
}

TEST_F(ColorSpriteTest, BrokenFilesGiveNoSpriteAndLeaveNothingInTheCache) {
    std::vector<uint8_t> good = testsupport::encodeIndexedPng({2, 1, {Color3B(128, 128, 128), kGreen}, {}, {0, 1}});
    // The last 20 bytes hold the 12-byte IEND chunk, the image data's 4-byte checksum and 4 bytes
    // of the data itself, so the palette stays whole and only decoding fails.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() - 20);
    std::vector<uint8_t> pastEnd = good;
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so byte 33 is the high byte of the
    // next chunk's length; 0x7F there claims about two billion bytes.
    pastEnd[33] = 0x7F;  // the palette's length field
    // The tag follows a length of 3 and has three bytes after it, so the palette is found and the
    // failure comes later, in the decoder.
    std::vector<uint8_t> tagOnly = {'n', 'o', 't', ' ', 0, 0, 0, 3, 'P', 'L', 'T', 'E', 1, 2, 3, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // True where each attempt ends in an assert box because no usable palette was found. The
        // empty file has neither this nor a decode error: it gives null without a message.
        bool reportsNoPalette;
        const char* decodeError;  // what the engine logs for each of the three attempts, if anything
    };
    const std::vector<Case> cases = {
        {"plain text", std::vector<uint8_t>(20, 'x'), true, nullptr},
        {"true-colour png", testsupport::encodeRgbaPng(1, 1, {1, 2, 3, 255}), true, nullptr},
        {"palette running past the end", pastEnd, true, nullptr},
        {"truncated inside the image data", truncated, false, "the PNG data ends early"},
        {"palette tag in a file that is no png", tagOnly, false, "not a PNG image"},
        {"empty file", {}, false, nullptr},
    };
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    for (const auto& c : cases) {
        // The cases overwrite one file, so a texture wrongly cached for one of them would also
        // show up as a sprite in the next.
        std::string path = dir_ + "broken.png";
        ASSERT_TRUE(testsupport::writeBytes(path, c.bytes));
        // The box count below covers the whole log, so it starts from empty for each case.
        qe::MessageBox::clearLog();
        SCOPED_TRACE(c.name);
        qtest::ExpectMessageBox noPalette("Assert error", "ColorSprite.cpp", c.reportsNoPalette ? 3 : 0);
        // When no decode error is due, the common start of the image messages is expected zero
        // times, which rules out all of them.
        qtest::ExpectEngineError decodeError(c.decodeError ? c.decodeError : "Image: ", c.decodeError ? 3 : 0);
        size_t texturesBefore = cache.getTextureCount();
        EXPECT_EQ(ColorSprite::createWithReplacedPLTEGrayscaleColors(path, kRed), nullptr) << c.name;
        EXPECT_EQ(ColorSprite::createWithReplacedPLTEColors(path, {kGreen}, {kRed}), nullptr) << c.name;
        EXPECT_EQ(ColorSprite::createWithHueShiftPLTEColors(path, kRed), nullptr) << c.name;
        EXPECT_EQ(cache.getTextureCount(), texturesBefore) << c.name;
        EXPECT_EQ(assertBoxes(), c.reportsNoPalette ? 3 : 0) << c.name;
    }
    // Two calls ask for the missing file, but only one message about it is expected.
    qtest::ExpectEngineError missing("Image: cannot read the image file", 1);
    qtest::ExpectEngineError notAPicture("Image: not a PNG image", 1);
    EXPECT_EQ(ColorSprite::createWithReplacedPLTEGrayscaleColors(dir_ + "missing.png", kRed), nullptr);
    EXPECT_EQ(ColorSprite::createWithReplacedPixelColors(dir_ + "missing.png", {kGreen}, {kRed}), nullptr);
    ASSERT_TRUE(testsupport::writeBytes(dir_ + "text.png", std::vector<uint8_t>(30, 'y')));
    size_t texturesBefore = cache.getTextureCount();
    EXPECT_EQ(ColorSprite::createWithReplacedPixelColors(dir_ + "text.png", {kGreen}, {kRed}), nullptr);
    EXPECT_EQ(cache.getTextureCount(), texturesBefore) << "a failed decode must not leave a texture";
}

TEST_F(ColorSpriteTest, PaletteReplacementAndHueShiftKeyOnTheirColours) {
    std::string path = writePalettePicture("keys.png", {kGreen, kBlue, Color3B(128, 128, 128)}, {255, 200, 255});
    // The lists pair up by position: green becomes red and blue becomes the dark grey. The third
    // entry is in neither list and keeps its colour, and the middle entry keeps its alpha of 200.
    ColorSprite* replaced = ColorSprite::createWithReplacedPLTEColors(path, {kGreen, kBlue}, {kRed, Color3B(9, 9, 9)});
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(texelsNear(drawnTexels(replaced->getTexture()),
                           {Color4B(255, 0, 0, 255), premultiplied(Color4B(9, 9, 9, 200)), opaque(128)}));
    // Only the new colours go into this key, 25500 for red and 999 for the grey; the replaced ones
    // do not appear.
    EXPECT_EQ(qe::TextureCache::getInstance().textureForKey("25500999" + path), replaced->getTexture());

    // Green and blue are both fully saturated and turn into the same red, while the grey has no
    // saturation to tint and stays. The path is the same as above, so this needs a key of its own.
    ColorSprite* shifted = ColorSprite::createWithHueShiftPLTEColors(path, kRed);
    ASSERT_NE(shifted, nullptr);
    EXPECT_TRUE(texelsNear(drawnTexels(shifted->getTexture()),
                           {Color4B(255, 0, 0, 255), premultiplied(Color4B(255, 0, 0, 200)), opaque(128)}));
}

TEST_F(ColorSpriteTest, PixelReplacementKeepsEachPixelsAlpha) {
    std::string path = dir_ + "pixels.png";
    ASSERT_TRUE(testsupport::writeBytes(
        path, testsupport::encodeRgbaPng(3, 1, {0, 255, 0, 255, 0, 0, 255, 128, 50, 60, 70, 255})));
    // Each pixel is replaced once: the blue one turns green and does not go on to red, although
    // green is in the list as well. It is matched by colour alone, since its alpha is 128.
    ColorSprite* sprite = ColorSprite::createWithReplacedPixelColors(path, {kGreen, kBlue}, {kRed, kGreen});
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(
        texelsNear(drawnTexels(sprite->getTexture()),
                   {Color4B(255, 0, 0, 255), premultiplied(Color4B(0, 255, 0, 128)), Color4B(50, 60, 70, 255)}));
}
