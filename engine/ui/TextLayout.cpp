/*
 * Turns a UTF-8 text into lines of positioned glyphs and then into one coverage bitmap. breakLines
 * decodes the text and feeds each newline-separated paragraph to a LineBreaker, which measures
 * glyphs from the FontLibrary and emits lines; render sizes the bitmap from those lines, aligns
 * them and blits their glyphs, while lines() only turns them back into UTF-8. Measuring happens in
 * pixels, and only the style's dimensions and the resulting contentSize are in points.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace qe {

namespace {

// Holds a bare pointer into the FontLibrary, so the glyph must stay alive until it has been
// blitted. `x` is the pen position in pixels from the start of the line, before alignment.
struct PlacedGlyph {
    const Glyph* glyph;
    float x;
};

// `glyphs` may still hold the spaces at the end of the line, while `text` and `width` leave them
// out.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    std::u32string text;
    float width = 0;  // up to the end of the last glyph that is not a space
};

// U+3000 is the ideographic space. The no-break space U+00A0 is not listed, so no line breaks at
// it.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // ideograph extensions
}

// May a line end between `before` and `after`? Never behind an opening mark.
bool canBreakBetween(char32_t before, char32_t after) {
    // Tested first, because CJK opening brackets such as U+300C also lie in the ranges of
    // breaksAnywhere, which would allow the break.
    if (TextLayout::isOpeningMark(before)) return false;
    return isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after);
}

// Greedy breaker for one paragraph at a time. `pending_` and `glyphs_` run in parallel, one entry
// per character not yet emitted, and `pen_` is the sum of their advances. The style is kept by
// reference and must outlive the breaker.
class LineBreaker {
public:
    LineBreaker(const TextStyle& style, float maxWidth) : style_(style), maxWidth_(maxWidth) {}

    void paragraph(const std::u32string& chars, std::vector<Line>& lines) {
        pending_.clear();
        glyphs_.clear();
        pen_ = 0;
        for (char32_t c : chars) {
            // A character without a glyph stays in both lists as a null with no advance, which
            // keeps their indices aligned and its text in lines().
            const Glyph* g =
                FontLibrary::getInstance().glyph(style_.fontFile, style_.fontSize * style_.pixelsPerPoint, c);
            const float advance = g ? g->advance : 0;
            // A space does not start a new line, it hangs over the edge instead. The check for
            // pending characters gives a line at least one character even when the width is
            // smaller than a glyph. A maximum width of 0 turns wrapping off.
            if (maxWidth_ > 0 && !isSpace(c) && !pending_.empty() && pen_ + advance > maxWidth_)
                emit(lastBreakBefore(c), lines);
            pending_.push_back(c);
            glyphs_.push_back(g);
            pen_ += advance;
        }
        // Runs for an empty paragraph too, so a blank line in the text keeps its height.
        emit(pending_.size(), lines);
    }

private:
    // Where the line being built ends when `next` does not fit: at the last break opportunity,
    // or, for a word wider than the line, just before `next` (and even then a closing mark takes
    // the character before it along, unless that would leave the line empty).
    size_t lastBreakBefore(char32_t next) const {
        // Searches backwards for the latest break. With "ab cd" pending and "e" next, positions 5
        // and 4 lie inside the word and 3 follows the space, so the line takes "ab " and "cd"
        // moves down.
        for (size_t i = pending_.size(); i > 0; --i) {
            const char32_t after = i < pending_.size() ? pending_[i] : next;
            // The next line may not start with a closing mark, even after spaces (French "Oui !").
            if (canBreakBetween(pending_[i - 1], after) && !TextLayout::isClosingMark(firstAfterSpaces(i, next)))
                return i;
        }
        // Example: "Oui " pending and "!" next. Positions 4 and 3 would both start the next line
        // with "!", so the break falls at 2 and "i !" moves down.
        size_t at = pending_.size();
        while (at > 1 && TextLayout::isClosingMark(firstAfterSpaces(at, next))) --at;
        return at;
    }

    // The character a line would start with if the break came before pending character `at`.
    char32_t firstAfterSpaces(size_t at, char32_t next) const {
        while (at < pending_.size() && isSpace(pending_[at])) ++at;
        return at < pending_.size() ? pending_[at] : next;
    }

    // Ends a line after `count` pending characters; the rest, less the spaces at the break,
    // starts the next one.
    void emit(size_t count, std::vector<Line>& lines) {
        Line line;
        float x = 0;
        for (size_t i = 0; i < count; ++i) {
            if (!glyphs_[i]) continue;
            line.glyphs.push_back({glyphs_[i], x});
            x += glyphs_[i]->advance;
            // Advances of 10, 10 and a trailing space of 5 give a width of 20, so spaces at the
            // end do not shift centred or right-aligned text.
            if (!isSpace(pending_[i])) line.width = x;
        }
        line.text.assign(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(count));
        while (!line.text.empty() && isSpace(line.text.back())) line.text.pop_back();
        lines.push_back(std::move(line));
        size_t next = count;
        while (next < pending_.size() && isSpace(pending_[next])) ++next;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(next));
        glyphs_.erase(glyphs_.begin(), glyphs_.begin() + static_cast<ptrdiff_t>(next));
        // The characters carried over already take up room on the new line, so the pen is summed
        // again from them.
        pen_ = 0;
        for (const Glyph* g : glyphs_) pen_ += g ? g->advance : 0;
    }

    const TextStyle& style_;
    float maxWidth_;
    std::vector<char32_t> pending_;
    std::vector<const Glyph*> glyphs_;
    float pen_ = 0;
};

// Draws one glyph with its pen origin on the baseline; `top` counts upwards from there, hence the
// subtraction. Pixels outside the bitmap are skipped, which is what cuts off text larger than its
// box.
void blit(const Glyph& glyph, int originX, int baseline, TextBitmap& out) {
    const int x0 = originX + glyph.left;
    const int y0 = baseline - glyph.top;
    for (int row = 0; row < glyph.height; ++row) {
        const int y = y0 + row;
        if (y < 0 || y >= out.height) continue;
        for (int col = 0; col < glyph.width; ++col) {
            const int x = x0 + col;
            if (x < 0 || x >= out.width) continue;
            uint8_t& dst = out.alpha[static_cast<size_t>(y) * out.width + x];
            // Takes the larger coverage, so the empty edge of one glyph does not erase a neighbour
            // it overlaps.
            dst = std::max(dst, glyph.coverage[static_cast<size_t>(row) * glyph.width + col]);
        }
    }
}

std::vector<Line> breakLines(const std::string& text, const TextStyle& style, float scale) {
    std::vector<Line> lines;
    LineBreaker breaker(style, style.dimensions.width * scale);
    std::u32string all = utf8::decode(text);
    size_t start = 0;
    while (true) {
        size_t end = all.find(U'\n', start);
        // A newline at the very end still yields a paragraph: "a\n" becomes the lines "a" and "".
        breaker.paragraph(all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start), lines);
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Writes one code point as one to four bytes, six bits in each continuation byte: U+20AC becomes
// E2 82 AC. It does no checks itself, as utf8::decode has already replaced invalid values.
void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool TextLayout::isClosingMark(char32_t c) {
    // ASCII and Latin closing punctuation; quotes that may open as well are left out.
    static const std::u32string latin = U"!),.:;?]}\u00BB\u2019\u201D\u203A\u2026\u2025";
    // CJK: full stops and commas, closing brackets, middle dots, iteration and prolonged-sound
    // marks, and the small kana that belong to the syllable before them.
    static const std::u32string cjk =
        U"\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F"
        U"\u3005\u303B\u309D\u309E\u30FC\u30FB\u30FD\u30FE"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\uFF65";
    return latin.find(c) != std::u32string::npos || cjk.find(c) != std::u32string::npos;
}

// The plain ASCII quotes are in neither class, since they can open as well as close.
bool TextLayout::isOpeningMark(char32_t c) {
    static const std::u32string marks =
        U"([{\u00AB\u2018\u201C\u2039\u00BF\u00A1"
        U"\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\u301D"
        U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62";
    return marks.find(c) != std::u32string::npos;
}

std::vector<std::string> TextLayout::lines(const std::string& text, const TextStyle& style) {
    std::vector<std::string> out;
    const float scale = style.pixelsPerPoint > 0 ? style.pixelsPerPoint : 1;
    if (text.empty() || style.fontSize <= 0) return out;
    for (const Line& line : breakLines(text, style, scale)) {
        std::string utf8;
        for (char32_t c : line.text) appendUtf8(c, utf8);
        out.push_back(std::move(utf8));
    }
    return out;
}

TextBitmap TextLayout::render(const std::string& text, const TextStyle& style) {
    TextBitmap out;
    // Falls back to 1, since the scale is a divisor further down.
    const float scale = style.pixelsPerPoint > 0 ? style.pixelsPerPoint : 1;
    if (style.fontSize <= 0) return out;
    FontLibrary& fonts = FontLibrary::getInstance();
    const FontMetrics metrics = fonts.metrics(style.fontFile, style.fontSize * scale);
    const float lineHeight = metrics.lineHeight();

    std::vector<Line> lines;
    if (!text.empty() && lineHeight > 0) lines = breakLines(text, style, scale);
    out.lineCount = static_cast<int>(lines.size());

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // A free side shrinks to the text, rounded up to whole pixels: a widest line of 100.3 at scale
    // 2 gives 101 pixels, or 50.5 points.
    const float fullWidth = style.dimensions.width > 0 ? style.dimensions.width * scale : std::ceil(widest);
    const float fullHeight = style.dimensions.height > 0 ? style.dimensions.height * scale : std::ceil(blockHeight);
    out.contentSize = Size(style.dimensions.width > 0 ? style.dimensions.width : fullWidth / scale,
                           style.dimensions.height > 0 ? style.dimensions.height : fullHeight / scale);

    out.width = static_cast<int>(std::ceil(fullWidth));
    out.height = static_cast<int>(std::ceil(fullHeight));
    if (out.width > kMaxSidePixels || out.height > kMaxSidePixels) {
        logWarning("TextLayout: a text of %dx%d pixels is cut to at most %d a side", out.width, out.height,
                   kMaxSidePixels);
        out.width = std::min(out.width, kMaxSidePixels);
        out.height = std::min(out.height, kMaxSidePixels);
        // The size in points follows the cut bitmap. fullWidth and fullHeight stay uncut, so
        // alignment below still refers to the whole box.
        out.contentSize = Size(out.width / scale, out.height / scale);
        out.clipped = true;
    }
    // Without lines there are no pixels, but contentSize is kept, so an empty text with fixed
    // dimensions still reports its box.
    if (out.width <= 0 || out.height <= 0 || lines.empty()) {
        out.width = out.height = 0;
        return out;
    }
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);

    float top = 0;
    // Two lines of 20 pixels in a box of 100 start at 30 when centred and at 60 at the bottom. A
    // block taller than the box gives a negative top, and blit drops what sticks out.
    if (style.vAlignment == TextVAlignment::CENTER) top = (fullHeight - blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = fullHeight - blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float left = 0;
        if (style.hAlignment == TextHAlignment::CENTER) left = (fullWidth - line.width) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) left = fullWidth - line.width;
        // Computed from the line's index and floored only at the end, so fractions of the line
        // height do not add up to a drift.
        const int baseline = static_cast<int>(std::floor(top + lineHeight * static_cast<float>(i) + metrics.ascender));
        // This line begins below the bitmap, and so do the ones after it.
        if (baseline - metrics.ascender >= out.height) break;
        for (const PlacedGlyph& placed : line.glyphs)
            blit(*placed.glyph, static_cast<int>(std::floor(left + placed.x)), baseline, out);
    }
    return out;
}

}  // namespace qe
