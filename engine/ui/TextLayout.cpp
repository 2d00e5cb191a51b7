#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace qe {

namespace {

struct PlacedGlyph {
    const Glyph* glyph;
    float x;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;  // up to the end of the last glyph that is not a space
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);   // ideograph extensions
}

// May a line end between `before` and `after`?
bool canBreakBetween(char32_t before, char32_t after) {
    return isSpace(before) || breaksAnywhere(before) || breaksAnywhere(after);
}

class LineBreaker {
public:
    LineBreaker(const TextStyle& style, float maxWidth) : style_(style), maxWidth_(maxWidth) {}

    void paragraph(const std::u32string& chars, std::vector<Line>& lines) {
        pending_.clear();
        glyphs_.clear();
        pen_ = 0;
        for (char32_t c : chars) {
            const Glyph* g = FontLibrary::getInstance().glyph(style_.fontFile, style_.fontSize * style_.pixelsPerPoint, c);
            const float advance = g ? g->advance : 0;
            if (maxWidth_ > 0 && !isSpace(c) && !pending_.empty() && pen_ + advance > maxWidth_)
                emit(lastBreakBefore(c), lines);
            pending_.push_back(c);
            glyphs_.push_back(g);
            pen_ += advance;
        }
        emit(pending_.size(), lines);
    }

private:
    // Where the line being built ends when `next` does not fit: at the last break opportunity,
    // or, for a word wider than the line, just before `next`.
    size_t lastBreakBefore(char32_t next) const {
        for (size_t i = pending_.size(); i > 0; --i) {
            const char32_t after = i < pending_.size() ? pending_[i] : next;
            if (canBreakBetween(pending_[i - 1], after)) return i;
        }
        return pending_.size();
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
            if (!isSpace(pending_[i])) line.width = x;
        }
        lines.push_back(std::move(line));
        size_t next = count;
        while (next < pending_.size() && isSpace(pending_[next])) ++next;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(next));
        glyphs_.erase(glyphs_.begin(), glyphs_.begin() + static_cast<ptrdiff_t>(next));
        pen_ = 0;
        for (const Glyph* g : glyphs_) pen_ += g ? g->advance : 0;
    }

    const TextStyle& style_;
    float maxWidth_;
    std::vector<char32_t> pending_;
    std::vector<const Glyph*> glyphs_;
    float pen_ = 0;
};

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
            dst = std::max(dst, glyph.coverage[static_cast<size_t>(row) * glyph.width + col]);
        }
    }
}

}  // namespace

TextBitmap TextLayout::render(const std::string& text, const TextStyle& style) {
    TextBitmap out;
    const float scale = style.pixelsPerPoint > 0 ? style.pixelsPerPoint : 1;
    if (style.fontSize <= 0) return out;
    FontLibrary& fonts = FontLibrary::getInstance();
    const FontMetrics metrics = fonts.metrics(style.fontFile, style.fontSize * scale);
    const float lineHeight = metrics.lineHeight();

    std::vector<Line> lines;
    if (!text.empty() && lineHeight > 0) {
        LineBreaker breaker(style, style.dimensions.width * scale);
        std::u32string all = utf8::decode(text);
        size_t start = 0;
        while (true) {
            size_t end = all.find(U'\n', start);
            breaker.paragraph(all.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start), lines);
            if (end == std::u32string::npos) break;
            start = end + 1;
        }
    }
    out.lineCount = static_cast<int>(lines.size());

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const float fullWidth = style.dimensions.width > 0 ? style.dimensions.width * scale : std::ceil(widest);
    const float fullHeight = style.dimensions.height > 0 ? style.dimensions.height * scale : std::ceil(blockHeight);
    out.contentSize = Size(style.dimensions.width > 0 ? style.dimensions.width : fullWidth / scale,
                           style.dimensions.height > 0 ? style.dimensions.height : fullHeight / scale);

    out.width = static_cast<int>(std::ceil(fullWidth));
    out.height = static_cast<int>(std::ceil(fullHeight));
    if (out.width > kMaxSidePixels || out.height > kMaxSidePixels) {
        std::fprintf(stderr, "TextLayout: a text of %dx%d pixels is cut to at most %d a side\n", out.width,
                     out.height, kMaxSidePixels);
        out.width = std::min(out.width, kMaxSidePixels);
        out.height = std::min(out.height, kMaxSidePixels);
        out.contentSize = Size(out.width / scale, out.height / scale);
        out.clipped = true;
    }
    if (out.width <= 0 || out.height <= 0 || lines.empty()) {
        out.width = out.height = 0;
        return out;
    }
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);

    float top = 0;
    if (style.vAlignment == TextVAlignment::CENTER) top = (fullHeight - blockHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top = fullHeight - blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float left = 0;
        if (style.hAlignment == TextHAlignment::CENTER) left = (fullWidth - line.width) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) left = fullWidth - line.width;
        const int baseline = static_cast<int>(std::floor(top + lineHeight * static_cast<float>(i) + metrics.ascender));
        if (baseline - metrics.ascender >= out.height) break;
        for (const PlacedGlyph& placed : line.glyphs)
            blit(*placed.glyph, static_cast<int>(std::floor(left + placed.x)), baseline, out);
    }
    return out;
}

}  // namespace qe
