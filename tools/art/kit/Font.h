#pragma once
// Glyph outlines of a TrueType or OpenType font as paths, so that pictures which carry words
// (titles, a button's caption) are drawn with the same anti-aliased fills as every other shape.
// One Font may be used from several threads.
#include <string>

#include "tools/art/kit/Geometry.h"
#include "tools/art/kit/Path.h"

namespace artkit {

class Font {
public:
    // Throws std::runtime_error when the file cannot be read as a font.
    explicit Font(const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The outline of the UTF-8 text set on a baseline that starts at `origin`, in a y-down user
    // space, `size` user units to the em; `tracking` adds that many units between letters.
    Path text(const std::string& utf8, Point origin, double size, double tracking = 0) const;
    // The advance width of the same text.
    double width(const std::string& utf8, double size, double tracking = 0) const;
    // Height of a capital letter above the baseline, in units of the em.
    double capHeight() const;

private:
    template <typename Visit>
    double layout(const std::string& utf8, double size, double tracking, Visit visit) const;

    struct Handle;
    Handle* handle_;
};

}  // namespace artkit
