/*
 * Turns UTF-8 text into outlines, or into a width, by walking it glyph by glyph in font units and
 * scaling to user space. layout() does the walk for both text() and width(), so a measured width
 * matches the drawn one; text() passes a visitor that lets FreeType replay the glyph's outline
 * into a Path through the callbacks here. The FreeType face is shared state, used under the
 * handle's mutex.
 */
#include "tools/art/kit/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <mutex>
#include <stdexcept>

namespace artkit {

struct Font::Handle {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // A face has one glyph slot: painters on several threads take turns with it.
    std::mutex mutex;
};

namespace {

// Decodes one UTF-8 sequence at `i`, moving `i` past it; malformed bytes read as U+FFFD.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(s[i++]);
    // The lead byte gives the number of continuation bytes: C3 A9 has one, keeps 3 from the lead,
    // then (3 << 6) | 0x29 = U+00E9.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts a new sequence on it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Carries the placement of one glyph into FreeType's outline walk.
struct Walk {
    Path* path;
    Point origin;
    double scale;  // user units per font unit
    // Font outlines are y-up and user space is y-down, hence the minus on y.
    Point map(const FT_Vector* v) const { return {origin.x + v->x * scale, origin.y - v->y * scale}; }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    // FreeType reports no end of contour, so a new start closes the one before; text() closes the
    // last.
    if (!w->path->empty()) w->path->close();
    w->path->moveTo(w->map(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->lineTo(w->map(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->quadTo(w->map(control), w->map(to));
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<Walk*>(user);
    w->path->cubicTo(w->map(c1), w->map(c2), w->map(to));
    return 0;
}

}  // namespace

Font::Font(const std::string& file) : handle_(new Handle) {
    if (FT_Init_FreeType(&handle_->library) != 0 ||
        FT_New_Face(handle_->library, file.c_str(), 0, &handle_->face) != 0) {
        // A throwing constructor never reaches the destructor, so everything is released here by
        // hand.
        if (handle_->library) FT_Done_FreeType(handle_->library);
        delete handle_;
        throw std::runtime_error("cannot open font " + file);
    }
}

Font::~Font() {
    // The face belongs to the library and must go first.
    FT_Done_Face(handle_->face);
    FT_Done_FreeType(handle_->library);
    delete handle_;
}

// The lock is held while `visit` runs, so a visitor must not call back into this Font: the mutex
// is not recursive.
template <typename Visit>
double Font::layout(const std::string& utf8, double size, double tracking, Visit visit) const {
    std::lock_guard<std::mutex> lock(handle_->mutex);
    FT_Face face = handle_->face;
    // At size 20 with 1000 units to the em the scale is 0.02, and an advance of 600 moves the pen
    // by 12.
    double scale = size / face->units_per_EM;
    double pen = 0;
    FT_UInt previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        FT_UInt glyph = FT_Get_Char_Index(face, nextCodePoint(utf8, i));
        // Glyph 0 stands for a character the font lacks, so it takes no part in kerning.
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector kern;
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kern) == 0) pen += kern.x * scale;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        // Added ahead of a glyph once the pen has moved, so no tracking trails the last letter.
        if (pen > 0) pen += tracking;
        visit(face->glyph, pen, scale);
        pen += face->glyph->advance.x * scale;
        previous = glyph;
    }
    return pen;
}

Path Font::text(const std::string& utf8, Point origin, double size, double tracking) const {
    Path path;
    layout(utf8, size, tracking, [&](FT_GlyphSlot slot, double pen, double scale) {
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
        Path glyph;
        Walk walk{&glyph, {origin.x + pen, origin.y}, scale};
        FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
        FT_Outline_Decompose(&slot->outline, &funcs, &walk);
        // A space has no contours, leaving nothing to close.
        if (!glyph.empty()) glyph.close();
        path.append(glyph);
    });
    return path;
}

double Font::width(const std::string& utf8, double size, double tracking) const {
    return layout(utf8, size, tracking, [](FT_GlyphSlot, double, double) {});
}

double Font::capHeight() const {
    std::lock_guard<std::mutex> lock(handle_->mutex);
    FT_Face face = handle_->face;
    FT_UInt glyph = FT_Get_Char_Index(face, 'H');
    if (glyph && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        return static_cast<double>(face->glyph->metrics.height) / face->units_per_EM;
    return 0.7;
}

}  // namespace artkit
