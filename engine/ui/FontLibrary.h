#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qe {

// One rendered character: an 8-bit coverage bitmap and where it sits against the pen.
struct Glyph {
    int width = 0, height = 0;
    // From the pen position on the baseline to the bitmap's top-left corner (y grows upwards).
    int left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;  // rows top first
};

// Vertical measures of a font at one pixel size.
struct FontMetrics {
    float ascender = 0;   // above the baseline
    float descender = 0;  // below it, as a positive distance
    float lineHeight() const { return ascender + descender; }
};

// The TTF/OTF fonts the labels draw with, through FreeType. Fonts are resource file names
// ("fonts/Verdana.ttf") resolved by FileUtils and read once into memory. A character the label's
// font lacks is taken from the first fallback font that has it, so texts of every supported
// language show. Glyphs are rendered once per font, size and character and kept.
// Main thread only.
class FontLibrary {
public:
    static FontLibrary& getInstance();

    // Tried in order after the label's own font; by default accented Latin, then Chinese and
    // Japanese, then Korean.
    void setFallbackFonts(std::vector<std::string> fontFiles);
    const std::vector<std::string>& getFallbackFonts() const { return fallbacks_; }

    // Whether the font file itself can be used (it exists and FreeType reads it).
    bool isFontAvailable(const std::string& fontFile);
    // The glyph for `c`, or null when no font of the chain has it.
    const Glyph* glyph(const std::string& fontFile, float pixelSize, char32_t c);
    // Measures of the font, or of the first usable fallback when it is missing; all 0 when none is.
    FontMetrics metrics(const std::string& fontFile, float pixelSize);

    // Forgets every font and glyph (tests; after the resource root changed).
    void clear();
    size_t getCachedGlyphCount() const { return glyphs_.size(); }
    // Whether the font's file has been read (fallbacks are read on the first glyph they supply).
    bool isFontLoaded(const std::string& fontFile) const;

    ~FontLibrary();

private:
    struct Face;
    FontLibrary();
    Face* face(const std::string& fontFile);
    // Offers the label's font, then the fallbacks (skipping those that cannot be read), to `visit`
    // until it answers true. A fallback is read only when it is reached: most texts never need
    // the large CJK fonts, which are megabytes each.
    template <class Visit>
    void untilFound(const std::string& fontFile, Visit&& visit);
    bool setSize(Face* face, float pixelSize);
    std::unique_ptr<Glyph> render(Face* face, unsigned int glyphIndex);

    void* library_ = nullptr;  // FT_Library
    std::vector<std::string> fallbacks_;
    std::unordered_map<std::string, std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, std::unique_ptr<Glyph>> glyphs_;
};

}  // namespace qe
