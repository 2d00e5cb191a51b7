/*
 * Draws text labels and character-map labels into a small frame and judges them by the pixels that
 * come out. Most tests set up a label, pass it to the fixture's draw(), then sample single pixels
 * or collect the lit rows or columns. A solid block glyph stands in for letters where a sample
 * must surely hit ink. The character-map tests write their own picture first, so the expected
 * colour of each cell is known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using qtest::colorNear;

namespace {

const std::string kBlock = "\xE2\x96\x88";  // U+2588 FULL BLOCK: a solid glyph to sample

class LabelRenderTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        uitest::useBuiltResources();
    }
    // Each call starts a new frame on opaque black, so nothing from an earlier draw remains and an
    // untouched pixel reads as black.
    void draw(Node* node) {
        beginFrame(Color4B(0, 0, 0, 255));
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
    // Columns / rows of the frame with a bright pixel.
    std::vector<int> litColumns(int y0, int y1) const {
        // Looks only at rows y0 to y1, both included, and lists each lit column once, in rising
        // order. Brightness is judged by red alone, so the text must be drawn in a colour with
        // strong red.
        std::vector<int> xs;
        for (int x = 0; x < kFrameSide; ++x)
            for (int y = y0; y <= y1; ++y)
                if (pixelAt(x, y).r > 128) {
                    xs.push_back(x);
                    break;
                }
        return xs;
    }
    std::vector<int> litRows() const {
        // The same for rows, over the full width of the frame; rows come out in rising order,
        // which the band count relies on.
        std::vector<int> ys;
        for (int y = 0; y < kFrameSide; ++y)
            for (int x = 0; x < kFrameSide; ++x)
                if (pixelAt(x, y).r > 128) {
                    ys.push_back(y);
                    break;
                }
        return ys;
    }
};

TEST_F(LabelRenderTest, GlyphsTakeTheLabelsColourAndOpacity) {
    LabelTTF* label = LabelTTF::create(kBlock, "fonts/Verdana.ttf", 40);
    label->setPosition(Vec2(32, 32));
    label->setColor(Color3B(255, 40, 0));
    draw(label);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(255, 40, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(1, 1), Color4B(0, 0, 0, 255)));

    label->setOpacity(128);
    draw(label);
    // Half opacity over black: 255 × 128 / 255 is 128 and 40 × 128 / 255 is about 20, with a
    // tolerance of 2 for rounding.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(128, 20, 0, 255), 2));
}

TEST_F(LabelRenderTest, AlignmentPlacesTheTextInItsBox) {
    struct Case {
        TextHAlignment alignment;
        // With a glyph 12 wide in the box of 64, left alignment covers about 0 to 11, centred (64
        // - 12) / 2 = 26 to 37, and right 52 to 63. The ranges leave a few columns to spare but do
        // not let one alignment pass for another.
        int firstLit, lastLit;  // expected range of the glyph's columns
    };
    // A 64-wide box at the frame's left edge; the block glyph is about 12 wide at size 20.
    const std::vector<Case> cases = {
        {TextHAlignment::LEFT, 0, 16},
        {TextHAlignment::CENTER, 24, 40},
        {TextHAlignment::RIGHT, 48, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment == TextHAlignment::LEFT     ? "left"
                     : c.alignment == TextHAlignment::CENTER ? "centre"
                                                             : "right");
        LabelTTF* label = LabelTTF::create(kBlock, "fonts/Verdana.ttf", 20, Size(64, 30), c.alignment);
        label->setAnchorPoint(Vec2(0, 0));
        label->setColor(Color3B(255, 255, 255));
        draw(label);
        std::vector<int> lit = litColumns(0, 29);
        // front() and back() are undefined on an empty vector, so the test must stop here if
        // nothing was drawn.
        ASSERT_FALSE(lit.empty());
        EXPECT_GE(lit.front(), c.firstLit);
        EXPECT_LE(lit.back(), c.lastLit);
        // The range checks alone would also pass for a thin sliver of the glyph.
        EXPECT_GT(lit.size(), 8u);
    }
}

TEST_F(LabelRenderTest, WrappedTextStacksItsLinesFromTheTop) {
    // Three blocks separated by spaces in a box too narrow for two: three lines.
    LabelTTF* label = LabelTTF::create(kBlock + " " + kBlock + " " + kBlock, "fonts/Verdana.ttf", 12, Size(16, 0),
                                       TextHAlignment::LEFT);
    // Anchored by its top left corner at the frame's top edge, so the lines hang down from y = 64.
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(Vec2(0, 64));
    EXPECT_EQ(label->getLineCount(), 3);
    draw(label);
    std::vector<int> rows = litRows();
    ASSERT_FALSE(rows.empty());
    // Lit rows form three bands separated by the lines' gaps; the last line is 3 lines down.
    int bands = 1;
    // The count starts at 1 because the list is not empty, and each jump of more than one row
    // starts another band. Rows 20–28, 35–43 and 50–58 would jump twice and give 3.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1) ++bands;
    EXPECT_EQ(bands, 3);
    EXPECT_GE(rows.back(), 64 - 14);
    // A third of the height is one line. If that were 15, the lowest lit row would have to be at
    // 64 - 30 = 34 or below, which shows that the text reaches its third line.
    EXPECT_LE(rows.front(), 64 - 2 * static_cast<int>(label->getContentSize().height / 3));
}

TEST_F(LabelRenderTest, SameTextDoesNotRenderAgainAndAnEmptyTextDrawsNothing) {
    LabelTTF* label = LabelTTF::create("Coins", "fonts/Futura.ttf", 12);
    // Taken after creation, so only renders caused by the setters below are counted. Setting the
    // same text, font and size must add none, and a new text exactly one.
    const unsigned int rendered = label->getRenderCount();
    label->setString("Coins");
    label->setFontName("fonts/Futura.ttf");
    label->setFontSize(12);
    EXPECT_EQ(label->getRenderCount(), rendered);
    label->setString("Gems");
    EXPECT_EQ(label->getRenderCount(), rendered + 1);
    draw(label);
    // Shows that there was a texture before the text was emptied, so the null one below is the
    // work of setString("").
    ASSERT_NE(label->getTexture(), nullptr);

    label->setString("");
    label->setPosition(Vec2(32, 32));
    draw(label);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(0, 0, 0, 255)));
    EXPECT_EQ(label->getDisplayedText(), "");
}

// A character map of four 8 × 8 cells in a row: "0" red, "1" green, "2" blue, "3" white.
std::string writeDigitStrip(const std::string& dir) {
    const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    std::vector<uint8_t> rgba(32 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color4B& c = colours[x / 8];
            // Four bytes per pixel, row after row: x = 9, y = 1 starts at (32 + 9) * 4 = 164 and
            // lies in cell 9 / 8 = 1, green. All rows are alike, so the samples do not depend on
            // which way up the picture is drawn.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * 32 + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string path = dir + "digits.png";
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(Image::createWithRawData(rgba, 32, 8)->saveToFile(path)) << path;
    return path;
}

TEST_F(LabelRenderTest, CharacterMapDrawsOneCellPerCharacterFromTheStartCharacter) {
    const std::string strip = writeDigitStrip(qtest::freshTestDirectory("LabelAtlas"));
    // A character's cell is its distance from '0', so "203" shows cells 2, 0 and 3: blue, red and
    // white. Three cells of 8 make the label 24 wide, and the samples at x = 4, 12 and 20 fall in
    // the middle of each.
    LabelAtlas* level = LabelAtlas::create("203", strip, 8, 8, '0');
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getContentSize(), Size(24, 8));
    EXPECT_EQ(level->getDisplayedText(), "203");
    level->setAnchorPoint(Vec2(0, 0));
    draw(level);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(20, 4), Color4B(255, 255, 255, 255)));

    // Characters outside the map leave their cell empty; the size still counts them.
    level->setString("1x1");
    EXPECT_EQ(level->getContentSize(), Size(24, 8));
    draw(level);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(12, 4), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(20, 4), Color4B(0, 255, 0, 255)));
    // The texture cache is shared, so the strip's entry is removed rather than left for later
    // tests.
    TextureCache::getInstance().removeTextureForKey(strip);
}

TEST_F(LabelRenderTest, AnUnreadableCharacterMapDrawsNothingAndKeepsItsSize) {
    qtest::ExpectEngineError missing("no image file \"topbar/no_such_map.png\"");
    qtest::ExpectEngineError reported("LabelAtlas: character map \"topbar/no_such_map.png\" cannot be loaded");
    LabelAtlas* broken = LabelAtlas::create("12", "topbar/no_such_map.png", 12, 16, '0');
    ASSERT_NE(broken, nullptr);
    // The size comes from the text and the cell size, 2 × 12 by 16, and so does not need the
    // picture.
    EXPECT_EQ(broken->getContentSize(), Size(24, 16));
    broken->setAnchorPoint(Vec2(0, 0));
    draw(broken);
    draw(broken);  // reported once, no retry every frame
    EXPECT_EQ(reported.count(), 1);
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B(0, 0, 0, 255)));
    // A cell width of 0 is refused with null, whereas a missing picture still gives a label.
    EXPECT_EQ(LabelAtlas::create("1", "x.png", 0, 16, '0'), nullptr);
}

}  // namespace
