/*
 * Exercises the recolouring sprites by drawing tiny generated images and reading the pixels back.
 * A test writes a one-row indexed PNG through the fixture, creates a sprite from it, draws it over
 * opaque black and compares the row with hand-computed colours, so a failure names the texel that
 * went wrong. ColorSpriteExt is tested on the textures it recolours and caches, and
 * ColorSpriteByShader on a shared program whose mode and target belong to the sprite. The texture
 * cache and the message log outlive a test, so they are emptied before each one.
 */
#include <gtest/gtest.h>

#include "Classes/ColorSprite/ColorSpriteByShader.h"
#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/ColorSprite/SpriteQuad.h"
#include "engine/base/MessageBox.h"
#include "engine/base/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Describe.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/support/IndexedPng.h"

using qe::Color3B;
using qe::Color4B;

namespace {

const Color3B kGreen(0, 255, 0), kBlue(0, 0, 255), kRed(255, 0, 0), kGrey(128, 128, 128), kBlack(0, 0, 0);

// Sprites drawn pixel for pixel with their lower-left corner at the origin: texel i of the
// bottom row is pixel (i, 0), sampled exactly at its centre.
class TintedSpriteTest : public qtest::GLTest {
protected:
    // The base set-up runs first. Clearing the cache matters because tests look textures up by
    // key, and one left by an earlier test could satisfy such a lookup.
    void SetUp() override {
        GLTest::SetUp();
        qe::TextureCache::getInstance().removeAllTextures();
        qe::MessageBox::clearLog();
        dir_ = qtest::freshTestDirectory("tinted");
    }

    // Writes an image one pixel high in which column i uses palette entry i, so the palette reads
    // directly as the expected row. Alpha is given per palette entry, and leaving it out yields
    // opaque texels. Indices are bytes, so a palette may hold at most 256 colours.
    std::string writeRow(const std::string& name, const std::vector<Color3B>& palette,
                         const std::vector<uint8_t>& alpha = {}) {
        testsupport::IndexedPng png{int(palette.size()), 1, palette, alpha, {}};
        for (size_t i = 0; i < palette.size(); ++i) png.indices.push_back(uint8_t(i));
        // EXPECT is used because a gtest ASSERT needs a function returning void, and this one
        // returns the path.
        EXPECT_TRUE(testsupport::writeBytes(dir_ + name, testsupport::encodeIndexedPng(png)));
        return dir_ + name;
    }

    // Draws the sprite alone in a frame of its own and returns the first `texels` pixels of the
    // bottom row. The background is opaque black, so a transparent texel with nothing beneath it
    // reads as black.
    std::vector<Color4B> drawRow(qe::Sprite* sprite, int texels) {
        sprite->setAnchorPoint(qe::Vec2(0, 0));
        beginFrame(Color4B(0, 0, 0, 255));
        sprite->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        endFrame();
        std::vector<Color4B> row;
        row.reserve(texels);
        for (int i = 0; i < texels; ++i) row.push_back(pixelAt(i, 0));
        return row;
    }

    std::string dir_;
};

::testing::AssertionResult rowNear(const std::vector<Color4B>& actual, const std::vector<Color4B>& expected) {
    // The size is checked first so that the loop cannot index past the end of `expected`.
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "size " << actual.size();
    for (size_t i = 0; i < actual.size(); ++i) {
        // The result of colorNear already describes the mismatch; the texel index is appended to
        // it to locate the failure.
        auto near = qtest::colorNear(actual[i], expected[i]);
        if (!near) return near << " at texel " << i;
    }
    return ::testing::AssertionSuccess();
}

Color4B rgb(const Color3B& c) { return Color4B(c, 255); }

}  // namespace

TEST_F(TintedSpriteTest, ReplacePaletteModeMapsItemColoursOntoGreenBlueRed) {
    std::string path = writeRow("keys.png", {kGreen, kBlue, kRed, kGrey});
    // Three distinct colours that share no channel value, so a swapped key or channel would show.
    const Color3B first(10, 20, 30), second(40, 50, 60), third(70, 80, 90);

    ColorSpriteExt* one = ColorSpriteExt::createWithFileAndColor(path, {first}, REPLACE_PLTE);
    ASSERT_NE(one, nullptr);
    // With one item colour only the first key, green, is replaced; blue and red stay as they are
    // in the file, and so does grey, which is no key.
    EXPECT_TRUE(rowNear(drawRow(one, 4), {rgb(first), rgb(kBlue), rgb(kRed), rgb(kGrey)}));

    ColorSpriteExt* three = ColorSpriteExt::createWithFileAndColor(path, {first, second, third}, REPLACE_PLTE);
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(rowNear(drawRow(three, 4), {rgb(first), rgb(second), rgb(third), rgb(kGrey)}));

    // There are three keys, so a fourth colour has nothing to replace and creation fails instead
    // of dropping it. A missing art file also gives null.
    EXPECT_EQ(ColorSpriteExt::createWithFileAndColor(path, {first, second, third, first}, REPLACE_PLTE), nullptr);
    EXPECT_EQ(ColorSpriteExt::createWithFileAndColor(dir_ + "missing.png", {first}, REPLACE_PLTE), nullptr);
}

TEST_F(TintedSpriteTest, EveryModeUsesItsMethod) {
    std::string path = writeRow("modes.png", {kGreen, kGrey});
    struct Case {
        COLOR_MODE mode;
        std::vector<Color4B> expected;
    };
    // With blue as the item colour, green turns blue in the hue and replace modes while grey,
    // having no hue and being no key, stays. The grayscale mode does the reverse: green is not
    // grey and stays, while grey 128 takes the limited target plus about 1, so (5, 5, 250) becomes
    // (6, 6, 251).
    const Case cases[] = {
        {HUE_SHIFT, {rgb(kBlue), rgb(kGrey)}},
        {REPLACE_PLTE, {rgb(kBlue), rgb(kGrey)}},
        {GRAYSCALE_PLTE, {rgb(kGreen), rgb(Color3B(6, 6, 251))}},  // limited target (5, 5, 250)
        {REPLACE_PIXEL, {rgb(kBlue), rgb(kGrey)}},
        {COLOR_MODE(7), {rgb(kBlue), rgb(kGrey)}},  // unknown modes shift the hue
    };
    for (const auto& c : cases) {
        // All cases share one path and one colour, so a texture left in the cache by the previous
        // mode could stand in for the one this mode should build.
        qe::TextureCache::getInstance().removeAllTextures();
        ColorSpriteExt* sprite = ColorSpriteExt::createWithFileAndColor(path, {kBlue}, c.mode);
        ASSERT_NE(sprite, nullptr) << c.mode;
        EXPECT_TRUE(rowNear(drawRow(sprite, 2), c.expected)) << "mode " << c.mode;
    }
}

TEST_F(TintedSpriteTest, UnderlayShowsWhereTheRecolouredArtIsTransparent) {
    // Both texels are the same grey and differ only in alpha: the first hides the underlay, the
    // second lets it through. Hence red must not appear in the result and blue must.
    std::string art = writeRow("art.png", {kGrey, kGrey}, {255, 0});
    std::string underlay = writeRow("art_mask.png", {kRed, kBlue});
    ColorSpriteExt* sprite =
        ColorSpriteExt::createWithFileAndColor(art, underlay, {Color3B(0, 200, 0)}, GRAYSCALE_PLTE);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getUnderlaySprite(), nullptr);
    EXPECT_NE(sprite->getShaderProgram(), nullptr);
    // The target's zero channels are raised to 5 and then gain about 1 from grey 128, which gives
    // 6; 200 is inside the limits and becomes 201.
    EXPECT_TRUE(rowNear(drawRow(sprite, 2), {rgb(Color3B(6, 201, 6)), rgb(kBlue)}));

    // After a trip to the background the program is rebuilt and the sprite draws as before.
    qe::NotificationCenter::getInstance()->postNotification(qe::Application::kComeToForegroundNotification);
    EXPECT_TRUE(rowNear(drawRow(sprite, 2), {rgb(Color3B(6, 201, 6)), rgb(kBlue)}));

    // A missing underlay is not fatal, unlike missing art: the sprite is still created and
    // recoloured, and its transparent texel shows the black background.
    ColorSpriteExt* noUnderlay =
        ColorSpriteExt::createWithFileAndColor(art, dir_ + "none_mask.png", {Color3B(0, 200, 0)}, GRAYSCALE_PLTE);
    ASSERT_NE(noUnderlay, nullptr);
    EXPECT_EQ(noUnderlay->getUnderlaySprite(), nullptr);
    EXPECT_EQ(noUnderlay->getShaderProgram(), nullptr) << "a missing underlay keeps the default program";
    EXPECT_TRUE(rowNear(drawRow(noUnderlay, 2), {rgb(Color3B(6, 201, 6)), rgb(kBlack)}));

    // Every underlaid sprite draws with one program, also after the rebuild.
    ColorSpriteExt* second = ColorSpriteExt::createWithFileAndColor(art, underlay, {kRed}, GRAYSCALE_PLTE);
    ASSERT_NE(second, nullptr);
    // Comparing the pointers after the rebuild shows that the older sprite was not left holding a
    // program of its own.
    EXPECT_EQ(second->getShaderProgram(), sprite->getShaderProgram());
    EXPECT_TRUE(sprite->getShaderProgram()->isLinked());
    ColorSpriteExt* plain = ColorSpriteExt::createWithFileAndColor(art, {Color3B(0, 200, 0)}, GRAYSCALE_PLTE);
    EXPECT_EQ(plain->getShaderProgram(), nullptr) << "without an underlay path the default program stays";
}

TEST_F(TintedSpriteTest, ChangeColorSwapsTheTextureAndDropsTheOldOne) {
    std::string path = writeRow("change.png", {kGrey});
    ColorSpriteExt* sprite = ColorSpriteExt::createWithFileAndColor(path, {kRed}, GRAYSCALE_PLTE);
    ASSERT_NE(sprite, nullptr);
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    const std::string oldKey = sprite->generateTextureID(path, {kRed});
    // Proves that the computed key is the one the texture is stored under. Without this the null
    // check after the change would also pass for a wrong key.
    ASSERT_EQ(cache.textureForKey(oldKey), sprite->getTexture());

    sprite->changeColor({kBlue});
    EXPECT_EQ(cache.textureForKey(oldKey), nullptr);
    EXPECT_EQ(cache.textureForKey(sprite->generateTextureID(path, {kBlue})), sprite->getTexture());
    // The sprite remembers the colour as it was asked for, (0, 0, 255); the limiting to (5, 5,
    // 250) shows only in the drawn pixels.
    EXPECT_EQ(sprite->getTargetColors(), std::vector<Color3B>{kBlue});
    EXPECT_TRUE(rowNear(drawRow(sprite, 1), {rgb(Color3B(6, 6, 251))}));
}

TEST_F(TintedSpriteTest, ShaderModeZeroReplacesTheTargetColourByTheVertexColour) {
    std::string path = writeRow("swatch.png", {Color3B(255, 255, 255), Color3B(200, 100, 0)});
    ColorSpriteByShader* sprite = ColorSpriteByShader::createWithFileWithMode(path, RENDER_MODE_REPLACE_TARGET);
    ASSERT_NE(sprite, nullptr);
    // White is the target when none has been set, which is why the white texel below is the one
    // replaced.
    EXPECT_EQ(sprite->getTargetColor(), Color3B(255, 255, 255));
    sprite->setColor(Color3B(128, 128, 128));
    // White texels become the vertex colour squared; the rest are multiplied as usual.
    EXPECT_TRUE(rowNear(drawRow(sprite, 2), {rgb(Color3B(64, 64, 64)), rgb(Color3B(100, 50, 0))}));
}

TEST_F(TintedSpriteTest, ShaderModeOneShadesGreyArtAroundTheTarget) {
    std::string path = writeRow("grey.png", {Color3B(128, 128, 128), Color3B(0, 0, 0), Color3B(255, 255, 255)});
    ColorSpriteByShader* sprite = ColorSpriteByShader::createWithFileWithMode(path, RENDER_MODE_REPLACE_GRAYSCALE);
    ASSERT_NE(sprite, nullptr);
    struct Case {
        Color3B target;
        std::vector<Color4B> expected;
    };
    // Texel 128 is 0.502: 0.02 + 0.004 for a black target (6 of 255), 0.98 + 0.004 for white.
    const Case cases[] = {
        {Color3B(0, 0, 0), {rgb(Color3B(6, 6, 6)), rgb(Color3B(0, 0, 0)), rgb(Color3B(255, 255, 255))}},
        {Color3B(255, 255, 255), {rgb(Color3B(251, 251, 251)), rgb(Color3B(0, 0, 0)), rgb(Color3B(255, 255, 255))}},
        {Color3B(200, 100, 50), {rgb(Color3B(201, 101, 51)), rgb(Color3B(0, 0, 0)), rgb(Color3B(255, 255, 255))}},
    };
    // The same sprite is retargeted between draws, so a target must take effect without recreating
    // it. Target 200 is 0.784, plus 0.004 makes 0.788, or 201 of 255; black and white texels are
    // the fixed ends and ignore the target.
    for (const auto& c : cases) {
        sprite->setTargetColor(c.target);
        EXPECT_TRUE(rowNear(drawRow(sprite, 3), c.expected)) << "target " << testsupport::describe(c.target);
    }
    // This sprite uses the other mode on the same image, so drawing both in turn would expose mode
    // or target values leaking through the shared program.
    ColorSpriteByShader* other = ColorSpriteByShader::createWithFileWithMode(path, RENDER_MODE_REPLACE_TARGET);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getShaderProgram(), sprite->getShaderProgram()) << "one program, uniforms per draw";
    qe::NotificationCenter::getInstance()->postNotification(qe::Application::kComeToForegroundNotification);
    EXPECT_TRUE(rowNear(drawRow(sprite, 3), cases[2].expected)) << "after the shader rebuild";
    EXPECT_TRUE(rowNear(drawRow(other, 3), {rgb(Color3B(128, 128, 128)), rgb(kBlack), rgb(Color3B(255, 255, 255))}))
        << "each sprite keeps its own mode and target on the shared program";
}

TEST_F(TintedSpriteTest, ShaderSpriteWithoutProgramReportsAndDrawsUntinted) {
    std::string path = writeRow("bare.png", {Color3B(128, 128, 128)});
    ColorSpriteByShader* sprite = ColorSpriteByShader::createWithFileWithMode(path, RENDER_MODE_REPLACE_GRAYSCALE);
    ASSERT_NE(sprite, nullptr);
    // A black target would turn the grey texel into 6 if the shader ran, so reading back 128
    // proves that the draw was untinted.
    sprite->setTargetColor(Color3B(0, 0, 0));
    sprite->setShaderProgram(nullptr);
    {
        // The inner block limits the expected report to this single draw.
        qtest::ExpectMessageBox reported("Assert error", "ColorSpriteByShader.cpp function:draw ");
        EXPECT_TRUE(rowNear(drawRow(sprite, 1), {rgb(kGrey)}));
    }
    qtest::ExpectEngineError missing("missing.png");
    EXPECT_EQ(ColorSpriteByShader::createWithFileWithMode(dir_ + "missing.png", RENDER_MODE_REPLACE_TARGET), nullptr);
}

TEST_F(TintedSpriteTest, SkeletonQuadMovesCornersAndKeepsTextureCoordinates) {
    std::string path = writeRow("part.png", {kRed, kBlue});
    SpriteQuad* quadSprite = SpriteQuad::create(path);
    ColorSpriteExt* colourSprite = ColorSpriteExt::createWithFileAndColor(path, {kGreen}, REPLACE_PLTE);
    ColorSpriteByShader* shaderSprite = ColorSpriteByShader::createWithFileWithMode(path, RENDER_MODE_REPLACE_TARGET);
    ASSERT_TRUE(quadSprite && colourSprite && shaderSprite);
    {
        qtest::ExpectEngineError missing("missing.png");
        EXPECT_EQ(SpriteQuad::create(dir_ + "missing.png"), nullptr);
    }

    // The attachment's quad: 32 wide, 8 high, lower left at (16, 16), half-transparent white.
    qe::Quad given;
    const Color4B colour(128, 128, 128, 128);
    // The texture coordinates are deliberately out of place: if setTextureQuad copied them, 0.9
    // would turn up in the comparisons with `before`.
    given.bl = {16, 16, colour, 0.9f, 0.9f};
    given.br = {48, 16, colour, 0.9f, 0.9f};
    given.tl = {16, 24, colour, 0.9f, 0.9f};
    given.tr = {48, 24, colour, 0.9f, 0.9f};
    // The element type is spelled out because the three pointers have different types and no
    // common one could be deduced.
    for (qe::Sprite* sprite : std::initializer_list<qe::Sprite*>{quadSprite, colourSprite, shaderSprite}) {
        SCOPED_TRACE(sprite == quadSprite ? "quad sprite" : sprite == colourSprite ? "colour sprite" : "shader sprite");
        // Taken by value, since the sprite's own quad is about to change.
        const qe::Quad before = sprite->getQuad();
        // A cast across the hierarchy: the loop sees plain sprites, but each of these classes also
        // implements the skeleton delegate.
        dynamic_cast<SkeletonSpriteDelegate*>(sprite)->setTextureQuad(given);
        const qe::Quad& after = sprite->getQuad();
        EXPECT_EQ(after.br.x, 48);
        EXPECT_EQ(after.tl.y, 24);
        EXPECT_EQ(after.tr.color, colour);
        EXPECT_EQ(after.bl.u, before.bl.u);
        EXPECT_EQ(after.tr.v, before.tr.v);
    }
    beginFrame(Color4B(0, 0, 0, 255));
    quadSprite->renderOnSkeleton(qe::Renderer::getInstance(), qe::AffineTransform::identity());
    endFrame();
    // Stretched onto the quad: left half red, right half blue, both at half strength over black.
    EXPECT_TRUE(qtest::colorNear(pixelAt(20, 20), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 20), Color4B(0, 0, 128, 255)));
    EXPECT_TRUE(qtest::colorNear(pixelAt(30, 30), Color4B(0, 0, 0, 255)));
}
