#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qe {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Everything that decides how a text looks, apart from its colour.
struct TextStyle {
    std::string fontFile;
    float fontSize = 12;  // design points
    // 0 for a free width (one line per paragraph) or a free height (as high as the lines).
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::CENTER;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float pixelsPerPoint = 1;

    bool operator==(const TextStyle& o) const {
        return fontFile == o.fontFile && fontSize == o.fontSize && dimensions == o.dimensions &&
               hAlignment == o.hAlignment && vAlignment == o.vAlignment && pixelsPerPoint == o.pixelsPerPoint;
    }
    bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

// A text laid out and rendered: coverage (alpha) pixels, rows top first, and its size in points.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    Size contentSize;
    int lineCount = 0;
    bool clipped = false;  // larger than a texture may be; the rest is cut off
};

// Lays a UTF-8 text out in lines (explicit newlines, and word wrap inside a fixed width: at
// spaces, between CJK characters, inside a word only when it alone is too wide), aligns the lines
// and renders them through the FontLibrary. No GL is involved.
//
// A closing mark (full stop, comma, "!", "?", a closing bracket or quote, small kana...) never
// starts a line and an opening bracket never ends one: the break moves back, so the character
// before the mark goes down with it.
class TextLayout {
public:
    // The largest side, in pixels, a label's texture gets; longer texts are cut.
    static constexpr int kMaxSidePixels = 4096;

    static TextBitmap render(const std::string& text, const TextStyle& style);
    // The lines `render` draws, as UTF-8 text without the spaces at their breaks.
    static std::vector<std::string> lines(const std::string& text, const TextStyle& style);

    // The line-breaking classes of a character.
    static bool isClosingMark(char32_t c);
    static bool isOpeningMark(char32_t c);
};

}  // namespace qe
