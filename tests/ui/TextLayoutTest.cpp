#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;

namespace {

TEST(Utf8Test, DecodesCountsAndDropsWholeCharacters) {
    struct Case {
        std::string text;
        std::u32string decoded;
        std::string withoutLast;
    };
    const std::vector<Case> cases = {
        {"", U"", ""},
        {"ab", U"ab", "a"},
        {"\xC3\xA7"
         "a",
         U"\u00E7a", "\xC3\xA7"},                 // ç
        {"a\xE6\x97\xA5", U"a\u65E5", "a"},       // 日
        {"\xF0\x9F\x98\x80", U"\U0001F600", ""},  // four bytes
        {"a\xFF"
         "b",
         U"a\uFFFD"
         "b",
         "a\xFF"},                              // a stray byte
        {"\xE6\x97", U"\uFFFD\uFFFD", "\xE6"},  // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD", "\xC0"},  // overlong '/'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));  // escaped: several cases are not valid UTF-8
        EXPECT_EQ(utf8::decode(c.text), c.decoded);
        EXPECT_EQ(utf8::length(c.text), c.decoded.size());
        EXPECT_EQ(utf8::dropLast(c.text), c.withoutLast);
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::useBuiltResources();
        FontLibrary::getInstance().clear();
    }
    void TearDown() override {
        FontLibrary::getInstance().setFallbackFonts(defaultFallbacks_);
        FontLibrary::getInstance().clear();
    }
    const std::vector<std::string> defaultFallbacks_ = FontLibrary::getInstance().getFallbackFonts();
    static TextStyle style(const std::string& font, float size, Size dimensions = Size()) {
        TextStyle s;
        s.fontFile = font;
        s.fontSize = size;
        s.dimensions = dimensions;
        return s;
    }
    // Columns that hold ink on any row.
    static std::vector<int> inkedColumns(const TextBitmap& b) {
        std::vector<int> columns;
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y)
                if (b.alpha[static_cast<size_t>(y) * b.width + x] > 128) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }
};

// Every text the game shows in its ten languages must find a glyph for each character, whichever
// of the game's fonts the label names.
TEST_F(TextLayoutTest, EverySupportedLanguageHasGlyphsInEveryGameFont) {
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"en", "Buy 1,000 coins?"},
        {"zh-Hant", "購買金幣與寶石"},
        {"zh-Hans", "购买金币与宝石"},
        {"fr", "Français : déjà acheté, très élégant ! Œuvre"},
        {"it", "Già comprato: perché è così?"},
        {"de", "Größe wählen: Schön, fünf Äpfel"},
        {"es", "¿Comprar? ¡Sí! Añadir canción"},
        {"ko", "코인을 구매하시겠습니까?"},
        {"ja", "コインを購入しますか？ ひらがな"},
        {"pt", "Ação concluída: você não está só"},
    };
    const std::vector<std::string> fonts = {"fonts/Verdana.ttf", "fonts/Futura.ttf", "fonts/TrebuchetMS-Bold.ttf",
                                            "fonts/Hagane.ttf"};
    for (const std::string& font : fonts) {
        ASSERT_TRUE(FontLibrary::getInstance().isFontAvailable(font)) << font;
        for (const auto& sample : samples)
            for (char32_t c : utf8::decode(sample.second))
                EXPECT_NE(FontLibrary::getInstance().glyph(font, 24, c), nullptr)
                    << font << " has no glyph U+" << std::hex << static_cast<unsigned>(c) << " for " << sample.first;
    }
}

// The CJK fallbacks are megabytes each: a Latin text must not read them, a text needing one reads
// the first that has its glyphs and no further one. Texts in turn, in one run.
TEST_F(TextLayoutTest, FallbackFontsAreReadOnlyWhenAGlyphNeedsThem) {
    const std::string own = "fonts/Verdana.ttf", latin = "fonts/DejaVuSans.ttf",
                      cjk = "fonts/DroidSansFallbackFull.ttf", korean = "fonts/NanumGothic.ttf";
    struct Case {
        std::string text;
        std::vector<std::string> loaded, notLoaded;
    };
    const std::vector<Case> cases = {
        {"Hello", {own}, {latin, cjk, korean}}, {"\xE6\x97\xA5", {own, cjk}, {korean}},  // 日
    };
    FontLibrary& fonts = FontLibrary::getInstance();
    for (const Case& c : cases) {
        EXPECT_GT(fonts.metrics(own, 20).ascender, 0) << c.text;
        EXPECT_GT(TextLayout::render(c.text, style(own, 20)).width, 0) << c.text;
        for (const std::string& font : c.loaded) EXPECT_TRUE(fonts.isFontLoaded(font)) << c.text << ": " << font;
        for (const std::string& font : c.notLoaded) EXPECT_FALSE(fonts.isFontLoaded(font)) << c.text << ": " << font;
    }
}

TEST_F(TextLayoutTest, FreeWidthGivesOneLinePerParagraphAndGrowsWithTheText) {
    TextBitmap one = TextLayout::render("Hello", style("fonts/Verdana.ttf", 20));
    TextBitmap longer = TextLayout::render("Hello there", style("fonts/Verdana.ttf", 20));
    TextBitmap twoLines = TextLayout::render("Hello\nthere", style("fonts/Verdana.ttf", 20));
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_GT(longer.contentSize.width, one.contentSize.width);
    EXPECT_EQ(longer.contentSize.height, one.contentSize.height);
    EXPECT_EQ(twoLines.lineCount, 2);
    EXPECT_EQ(twoLines.contentSize.height, 2 * one.contentSize.height);
    EXPECT_EQ(static_cast<size_t>(one.width) * one.height, one.alpha.size());
}

TEST_F(TextLayoutTest, WrapsInsideTheWidthAtSpacesBetweenCjkCharactersAndInsideLongWords) {
    struct Case {
        const char* what;
        std::string text;
        int minLines;
    };
    const std::vector<Case> cases = {
        {"words", "one two three four five six seven", 3},
        {"ideographs without spaces", "购买金币与宝石购买金币与宝石购买金币与宝石", 3},
        {"one word wider than the box", "Supercalifragilisticexpialidocious", 3},
    };
    for (const Case& c : cases) {
        TextBitmap b = TextLayout::render(c.text, style("fonts/Verdana.ttf", 14, Size(60, 0)));
        EXPECT_GE(b.lineCount, c.minLines) << c.what;
        EXPECT_EQ(b.contentSize.width, 60) << c.what;
        // Nothing is cut at the right edge: the last column holds no more ink than a glyph's edge.
        for (int y = 0; y < b.height; ++y)
            EXPECT_LT(b.alpha[static_cast<size_t>(y) * b.width + b.width - 1], 255) << c.what;
    }
    // A word that fits is never split: "three" stays whole on one line.
    TextBitmap words = TextLayout::render("one two three", style("fonts/Verdana.ttf", 14, Size(50, 0)));
    TextBitmap three = TextLayout::render("three", style("fonts/Verdana.ttf", 14));
    ASSERT_LE(three.contentSize.width, 50);
    EXPECT_EQ(words.lineCount, 3);
}

// The box is exactly as wide as `fits`, so the character after it would start the next line;
// when that is a closing mark (or `fits` ends in an opening one) the break moves back and the
// character before goes down with it.
TEST_F(TextLayoutTest, ClosingMarksNeverStartALineAndOpeningMarksNeverEndOne) {
    struct Case {
        const char* what;
        std::string text, fits;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Chinese full stop", "购买金币与宝石。再见", "购买金币与宝石", {"购买金币与宝", "石。再见"}},
        {"Japanese full-width question mark",
         "コインを購入しますか？",
         "コインを購入しますか",
         {"コインを購入します", "か？"}},
        {"Japanese comma", "コインを購入、宝石も", "コインを購入", {"コインを購", "入、宝石も"}},
        {"Japanese exclamation", "やったね！すご", "やったね", {"やった", "ね！すご"}},
        {"closing bracket", "金币（二十）", "金币（二十", {"金币（二", "十）"}},
        {"opening bracket", "ボタン「はい」", "ボタン「", {"ボタン", "「はい」"}},
        {"English exclamation", "Buy it now!", "Buy it now", {"Buy it", "now!"}},
        {"French space before the mark", "Tu es sure ?", "Tu es sure", {"Tu es", "sure ?"}},
        {"a break that needs no help", "Buy it now", "Buy it", {"Buy it", "now"}},
    };
    for (const Case& c : cases) {
        const float width = TextLayout::render(c.fits, style("fonts/TrebuchetMS-Bold.ttf", 20)).contentSize.width;
        const TextStyle boxed = style("fonts/TrebuchetMS-Bold.ttf", 20, Size(width, 0));
        EXPECT_EQ(TextLayout::lines(c.text, boxed), c.lines) << c.what;
        EXPECT_EQ(TextLayout::render(c.text, boxed).lineCount, static_cast<int>(c.lines.size())) << c.what;
    }
}

// A run that cannot break anywhere is still cut where it must be, and a closing mark still takes
// the character before it along.
TEST_F(TextLayoutTest, AWordWiderThanTheBoxTakesTheCharacterBeforeAClosingMarkDown) {
    const float width = TextLayout::render("abcdef", style("fonts/Verdana.ttf", 20)).contentSize.width;
    const TextStyle boxed = style("fonts/Verdana.ttf", 20, Size(width, 0));
    EXPECT_EQ(TextLayout::lines("abcdefgh", boxed), (std::vector<std::string>{"abcdef", "gh"}));
    EXPECT_EQ(TextLayout::lines("abcdef!", boxed), (std::vector<std::string>{"abcde", "f!"}));
    EXPECT_EQ(TextLayout::lines("abcdef !", boxed), (std::vector<std::string>{"abcde", "f !"}));
    // Marks alone still make progress.
    EXPECT_GT(TextLayout::lines("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", boxed).size(), 1u);
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheBox) {
    const Size box(120, 40);
    std::vector<int> ink[3];
    const TextHAlignment alignments[3] = {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i == 0 ? "left" : i == 1 ? "centre" : "right");
        TextStyle s = style("fonts/Verdana.ttf", 16, box);
        s.hAlignment = alignments[i];
        TextBitmap b = TextLayout::render("Hi", s);
        ASSERT_EQ(b.width, 120);
        ink[i] = inkedColumns(b);
        ASSERT_FALSE(ink[i].empty());
    }
    EXPECT_LT(ink[0].front(), 4);       // left: starts at the left edge
    EXPECT_GT(ink[2].back(), 120 - 5);  // right: ends at the right edge
    const int centre = (ink[1].front() + ink[1].back()) / 2;
    EXPECT_NEAR(centre, 60, 2);  // centred
}

TEST_F(TextLayoutTest, VerticalAlignmentMovesTheBlockInATallBox) {
    auto firstInkedRow = [](const TextBitmap& b) {
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.alpha[static_cast<size_t>(y) * b.width + x] > 128) return y;
        return -1;
    };
    int rows[3];
    const TextVAlignment alignments[3] = {TextVAlignment::TOP, TextVAlignment::CENTER, TextVAlignment::BOTTOM};
    for (int i = 0; i < 3; ++i) {
        TextStyle s = style("fonts/Verdana.ttf", 12, Size(80, 90));
        s.vAlignment = alignments[i];
        rows[i] = firstInkedRow(TextLayout::render("Hi", s));
    }
    EXPECT_LT(rows[0], 10);
    EXPECT_GT(rows[1], rows[0] + 25);
    EXPECT_GT(rows[2], rows[1] + 25);
}

TEST_F(TextLayoutTest, HdSetRendersTwicePixelsForTheSameContentSize) {
    TextStyle sd = style("fonts/Verdana.ttf", 12);
    TextStyle hd = sd;
    hd.pixelsPerPoint = 2;
    TextBitmap a = TextLayout::render("Level 12", sd);
    TextBitmap b = TextLayout::render("Level 12", hd);
    EXPECT_NEAR(b.width, 2 * a.width, 3);
    EXPECT_NEAR(b.contentSize.width, a.contentSize.width, 1.5);
}

TEST_F(TextLayoutTest, EmptyTextMissingFontAndOverlongTextAreHandled) {
    TextBitmap empty = TextLayout::render("", style("fonts/Verdana.ttf", 12));
    EXPECT_EQ(empty.width, 0);
    EXPECT_TRUE(empty.alpha.empty());
    EXPECT_EQ(empty.contentSize, Size(0, 0));
    // An empty text in a box keeps the box.
    EXPECT_EQ(TextLayout::render("", style("fonts/Verdana.ttf", 12, Size(50, 20))).contentSize, Size(50, 20));

    // A font that is not there: the fallback draws the text.
    qtest::ExpectEngineError missing("FontLibrary: font file \"fonts/NoSuchFont.ttf\" not found");
    EXPECT_FALSE(FontLibrary::getInstance().isFontAvailable("fonts/NoSuchFont.ttf"));
    TextBitmap fallback = TextLayout::render("Hello", style("fonts/NoSuchFont.ttf", 12));
    EXPECT_EQ(fallback.contentSize, TextLayout::render("Hello", style("fonts/DejaVuSans.ttf", 12)).contentSize);

    // No usable font at all: nothing to draw, no crash.
    FontLibrary::getInstance().setFallbackFonts({});
    TextBitmap nothing = TextLayout::render("Hello", style("fonts/NoSuchFont.ttf", 12));
    EXPECT_EQ(nothing.width, 0);
    EXPECT_EQ(nothing.lineCount, 0);

    // A text wider than a texture may be is cut to the limit.
    TextBitmap overlong = TextLayout::render(std::string(2000, 'W'), style("fonts/Verdana.ttf", 20));
    EXPECT_TRUE(overlong.clipped);
    const std::vector<qe::LogEntry> logged = qtest::loggedSinceTestStart();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().level, qe::LogLevel::Warning);
    EXPECT_NE(logged.back().text.find("is cut to at most"), std::string::npos) << logged.back().text;
    EXPECT_EQ(overlong.width, TextLayout::kMaxSidePixels);
    EXPECT_EQ(overlong.contentSize.width, TextLayout::kMaxSidePixels);

    // Zero or negative sizes draw nothing.
    EXPECT_EQ(TextLayout::render("Hello", style("fonts/Verdana.ttf", 0)).width, 0);
}

}  // namespace
