/*
 * Turns characters into coverage bitmaps with FreeType, caching opened fonts and finished glyphs.
 * Glyph and metrics requests walk the requested font and then the fallbacks, opening fonts on
 * demand, until one can serve. Failures are cached as null, so a missing font or character is not
 * searched for again until its cache is cleared. A face holds one size at a time, so the size must
 * be set before rendering or reading metrics.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {

struct FontLibrary::Face {
    std::string file;
    std::vector<uint8_t> bytes;  // FreeType reads the font from this memory for the face's life
    FT_Face handle = nullptr;
    long sizeIn26_6 = 0;  // the size last set on the handle
};

FontLibrary& FontLibrary::getInstance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
    : fallbacks_{"fonts/DejaVuSans.ttf", "fonts/DroidSansFallbackFull.ttf", "fonts/NanumGothic.ttf"} {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        logError("FontLibrary: FreeType could not start; labels will be empty");
        library = nullptr;
    }
    library_ = library;
}

FontLibrary::~FontLibrary() {
    // Faces must be closed while the library still exists, since FT_Done_FreeType destroys those
    // left in it.
    clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Glyph pointers handed out earlier become invalid here. Handles are closed before their entries
// go, because FreeType reads from the bytes those entries own. Failed fonts are forgotten too, so
// they can be tried again.
void FontLibrary::clear() {
    glyphs_.clear();
    for (auto& entry : faces_)
        if (entry.second && entry.second->handle) FT_Done_Face(entry.second->handle);
    faces_.clear();
}

void FontLibrary::setFallbackFonts(std::vector<std::string> fontFiles) {
    fallbacks_ = std::move(fontFiles);
    // Cached glyphs may have come from a fallback that is no longer in the chain.
    glyphs_.clear();
}

FontLibrary::Face* FontLibrary::face(const std::string& fontFile) {
    auto found = faces_.find(fontFile);
    if (found != faces_.end()) return found->second.get();
    // A font that cannot be read is remembered as such, so it is reported once, not every frame.
    std::unique_ptr<Face>& slot = faces_[fontFile];
    if (!library_) return nullptr;
    auto loaded = std::make_unique<Face>();
    loaded->file = fontFile;
    if (!FileUtils::getInstance().readFile(fontFile, loaded->bytes) || loaded->bytes.empty()) {
        logError("FontLibrary: font file \"%s\" not found", fontFile.c_str());
        return nullptr;
    }
    if (FT_New_Memory_Face(static_cast<FT_Library>(library_), loaded->bytes.data(),
                           static_cast<FT_Long>(loaded->bytes.size()), 0, &loaded->handle) != 0) {
        logError("FontLibrary: \"%s\" is not a font FreeType can read", fontFile.c_str());
        return nullptr;
    }
    slot = std::move(loaded);
    return slot.get();
}

bool FontLibrary::isFontLoaded(const std::string& fontFile) const {
    auto found = faces_.find(fontFile);
    return found != faces_.end() && found->second != nullptr;
}

bool FontLibrary::isFontAvailable(const std::string& fontFile) { return face(fontFile) != nullptr; }

// The visitor returns true to end the walk and false to pass on to the next font. The requested
// font is skipped among the fallbacks so it is not asked twice.
template <class Visit>
void FontLibrary::untilFound(const std::string& fontFile, Visit&& visit) {
    if (Face* own = face(fontFile))
        if (visit(own)) return;
    for (const std::string& fallback : fallbacks_)
        if (fallback != fontFile)
            if (Face* f = face(fallback))
                if (visit(f)) return;
}

bool FontLibrary::setSize(Face* face, float pixelSize) {
    // FreeType takes sizes in 1/64 units, so 12.5 pixels become 800. At 72 dpi one point equals
    // one pixel, and a width of 0 means the same as the height.
    const long size = std::lround(pixelSize * 64);
    if (size <= 0) return false;
    if (face->sizeIn26_6 == size) return true;
    if (FT_Set_Char_Size(face->handle, 0, size, 72, 72) != 0) return false;
    face->sizeIn26_6 = size;
    return true;
}

std::unique_ptr<Glyph> FontLibrary::render(Face* face, unsigned int glyphIndex) {
    auto glyph = std::make_unique<Glyph>();
    if (FT_Load_Glyph(face->handle, glyphIndex, FT_LOAD_DEFAULT) != 0) return glyph;
    FT_GlyphSlot slot = face->handle->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    glyph->advance = static_cast<float>(slot->advance.x) / 64;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;  // keeps the advance, draws nothing
    glyph->width = static_cast<int>(bitmap.width);
    glyph->height = static_cast<int>(bitmap.rows);
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->coverage.resize(static_cast<size_t>(glyph->width) * glyph->height);
    for (int row = 0; row < glyph->height; ++row) {
        // FreeType's rows lie pitch bytes apart, which can exceed the width, so each is copied
        // separately into the tightly packed coverage.
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph->width, glyph->coverage.begin() + static_cast<ptrdiff_t>(row) * glyph->width);
    }
    return glyph;
}

const Glyph* FontLibrary::glyph(const std::string& fontFile, float pixelSize, char32_t c) {
    // The zero bytes keep the parts apart: without them, size 76 with character 865 and size 768
    // with character 65 would share a key.
    std::string key = fontFile;
    key += '\0';
    key += std::to_string(std::lround(pixelSize * 64));
    key += '\0';
    key += std::to_string(static_cast<unsigned long>(c));
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second.get();

    std::unique_ptr<Glyph> made;
    untilFound(fontFile, [&](Face* f) {
        const FT_UInt index = FT_Get_Char_Index(f->handle, c);
        // Index 0 means the font lacks the character, so the walk goes on.
        if (index == 0 || !setSize(f, pixelSize)) return false;
        made = render(f, index);
        return true;
    });
    // Moving the owner into the cache leaves the glyph's address unchanged, so this pointer stays
    // valid.
    const Glyph* result = made.get();
    glyphs_[key] = std::move(made);  // null stays cached too: no font has it
    return result;
}

FontMetrics FontLibrary::metrics(const std::string& fontFile, float pixelSize) {
    FontMetrics m;
    untilFound(fontFile, [&](Face* f) {
        if (!setSize(f, pixelSize)) return false;
        const FT_Size_Metrics& size = f->handle->size->metrics;
        m.ascender = std::ceil(static_cast<float>(size.ascender) / 64);
        // FreeType gives descenders below the baseline as negative: -200 becomes 3.125, rounded up
        // to 4.
        m.descender = std::ceil(static_cast<float>(-size.descender) / 64);
        return true;
    });
    return m;
}

}  // namespace qe
