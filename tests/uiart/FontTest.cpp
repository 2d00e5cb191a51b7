// The toolkit's glyph outlines: text becomes fillable paths set on a baseline, measured exactly.
#include <gtest/gtest.h>

#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/Font.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Font, WidthScalesWithSizeAndTrackingAddsBetweenLetters) {
    artkit::Font font(kFontFile);
    double w10 = font.width("Quillora", 10);
    EXPECT_GT(w10, 20);
    EXPECT_NEAR(font.width("Quillora", 20), 2 * w10, 1e-9);
    // Eight letters have seven gaps.
    EXPECT_NEAR(font.width("Quillora", 10, 1.5), w10 + 7 * 1.5, 1e-9);
    EXPECT_EQ(font.width("", 10), 0);
}

TEST(Font, GlyphsSitOnTheBaselineAtTheOrigin) {
    artkit::Font font(kFontFile);
    artkit::Canvas canvas(80, 40);
    canvas.fill(font.text("HI", {10, 30}, 20), artkit::Color::grey(0));
    artkit::PixelBox box = canvas.opaqueBounds(0.5f);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.y + box.height, 30, 1);               // on the baseline
    EXPECT_NEAR(box.height, font.capHeight() * 20, 1.5);  // capitals' height
    EXPECT_GE(box.x, 10);
    EXPECT_LE(box.x + box.width, 10 + font.width("HI", 20) + 1);
    // The counter of an "O" stays open: the middle is not filled.
    artkit::Canvas o(40, 40);
    o.fill(font.text("O", {5, 32}, 30), artkit::Color::grey(0));
    artkit::PixelBox ob = o.opaqueBounds(0.5f);
    EXPECT_LT(o.pixel(ob.x + ob.width / 2, ob.y + ob.height / 2).a, 0.1f);
}

TEST(Font, MalformedUtf8AndMissingFilesAreHandled) {
    artkit::Font font(kFontFile);
    EXPECT_GT(font.width("a\xff"
                         "b",
                         10),
              font.width("ab", 10));  // the bad byte reads as one replacement glyph
    EXPECT_THROW(artkit::Font("/nonexistent/font.ttf"), std::runtime_error);
}

}  // namespace
