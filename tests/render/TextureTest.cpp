/*
 * Checks what a texture keeps of an image: its colours in each pixel format, its size in points,
 * and the sizes it refuses. Colours are judged by drawing: a one-pixel image becomes a texture,
 * drawn stretches it over the frame, and the centre pixel is read back. The default pixel format
 * and the content scale are shared settings, so tests that change them put them back themselves,
 * before any ASSERT that could end the test early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "tests/support/Describe.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

class TextureTest : public qtest::GLTest {
protected:
    // Draws the texture over the whole frame on the given background and answers the centre pixel.
    Color4B drawn(Texture2D* texture, const Color4B& background) {
        beginFrame(background);
        // White vertices leave the texel's colour unchanged.
        const Color4B white(255, 255, 255, 255);
        Quad q;
        // Each corner is x, y, colour, u, v. The top corners take v = 0, so the picture's first
        // row is drawn at the top.
        q.tl = {0, 64, white, 0, 0};
        q.bl = {0, 0, white, 0, 1};
        q.tr = {64, 64, white, 1, 0};
        q.br = {64, 0, white, 1, 1};
        Renderer::getInstance().drawQuads(&q, 1, texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
        endFrame();
        return pixelAt(32, 32);
    }
    // With a single texel, whichever pixel of the frame is read shows the same colour.
    Image* solid(const Color4B& c) { return Image::createWithRawData({c.r, c.g, c.b, c.a}, 1, 1); }
};

// One row of the format table: straight goes in with its alpha not yet multiplied into the colour.
struct FormatCase {
    Texture2D::PixelFormat format;
    Color4B straight;
    Color4B overBlack;  // what the frame shows
};

TEST_F(TextureTest, EachPixelFormatKeepsWhatItsBitsCanHold) {
    // Red at alpha 64 is stored as 64 and shows as 64 over black. White at alpha 128 in RGB565
    // becomes 128 per channel: 16 / 31 gives 132 in red and blue, and the finer 32 / 63 gives 130
    // in green.
    const FormatCase cases[] = {
        {Texture2D::PixelFormat::RGBA8888, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {Texture2D::PixelFormat::RGBA8888, {255, 0, 0, 64}, {64, 0, 0, 255}},
        // 4 bits a channel: 200 → 12/15 = 204, 100 → 6/15 = 102, 50 → 3/15 = 51.
        {Texture2D::PixelFormat::RGBA4444, {200, 100, 50, 255}, {204, 102, 51, 255}},
        // 5-6-5 (200 → 24/31 = 198) and no alpha: a half-transparent texel is stored premultiplied and drawn opaque.
        {Texture2D::PixelFormat::RGB565, {200, 100, 50, 255}, {198, 101, 49, 255}},
        {Texture2D::PixelFormat::RGB565, {255, 255, 255, 128}, {132, 130, 132, 255}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(Texture2D::pixelFormatName(c.format)) + " holding " +
                     testsupport::describe(c.straight));
        Texture2D* texture = Texture2D::createWithImage(solid(c.straight), c.format);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_TRUE(colorNear(drawn(texture, Color4B(0, 0, 0, 255)), c.overBlack));
    }
}

TEST_F(TextureTest, DefaultPixelFormatAppliesWhenNoneIsNamed) {
    Texture2D::PixelFormat saved = Texture2D::getDefaultPixelFormat();
    // Also fails if an earlier test in the same run left another default behind.
    EXPECT_EQ(saved, Texture2D::PixelFormat::RGBA8888);
    Texture2D::setDefaultPixelFormat(Texture2D::PixelFormat::RGB565);
    Texture2D* texture = Texture2D::createWithImage(solid({1, 2, 3, 4}));
    Texture2D::setDefaultPixelFormat(saved);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGB565);
}

TEST_F(TextureTest, ContentSizeIsPixelsOverTheContentScale) {
    // Width 6 × height 4 × 4 bytes per pixel.
    Image* image = Image::createWithRawData(std::vector<uint8_t>(6 * 4 * 4, 255), 6, 4);
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2);
    // The scale is taken when the texture is created: the factor is back at 1 when the sizes are
    // read, yet this one still reports 6 / 2 by 4 / 2.
    Texture2D* hd = Texture2D::createWithImage(image);
    director->setContentScaleFactor(1);
    Texture2D* sd = Texture2D::createWithImage(image);
    ASSERT_TRUE(hd && sd);
    EXPECT_EQ(hd->getPixelsWide(), 6);
    EXPECT_EQ(hd->getContentSize(), Size(3, 2));
    EXPECT_EQ(sd->getContentSize(), Size(6, 4));
}

TEST_F(TextureTest, AScaleThatIsNotPositiveLeavesTheScaleInUse) {
    Image* image = Image::createWithRawData(std::vector<uint8_t>(6 * 4 * 4, 255), 6, 4);
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2);
    // Zero and negative factors are ignored, so the 2 set before them stays and the texture
    // measures 3 × 2.
    director->setContentScaleFactor(0);
    director->setContentScaleFactor(-1);
    Texture2D* texture = Texture2D::createWithImage(image);
    // Read into a local because the factor is reset before the checks.
    const float scale = director->getContentScaleFactor();
    director->setContentScaleFactor(1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
}

TEST_F(TextureTest, ImpossibleSizesAreRefused) {
    Texture2D texture;
    {
        qtest::ExpectEngineAssertion refused("a 0x4 texture is not possible");
        EXPECT_FALSE(texture.initWithPremultipliedData(nullptr, 0, 4));
    }
    {
        // 1 << 20 is 1048576, the width named in the message. As with zero, the size is refused
        // and init answers false.
        qtest::ExpectEngineAssertion refused("a 1048576x4 texture is not possible");
        EXPECT_FALSE(texture.initWithPremultipliedData(nullptr, 1 << 20, 4));
    }
    qtest::ExpectEngineAssertion refused("Texture2D: no image to upload");
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
}

}  // namespace
