/*
 * Recolours either the palette of a PNG file in memory or decoded RGBA pixels, in place. For a
 * palette, rewritePNGPalette finds the chunk, lets the callback edit the entries and then renews
 * the CRC; the palette functions leave the CRC alone, so calling one directly leaves it stale.
 * Both exact-match replacements compare packed colours through the same helpers, while the
 * grayscale and hue rewrites compute each entry from its own old value.
 */
#include "Classes/ColorSprite/PaletteRecolor.h"

#include <algorithm>

#include "Classes/ColorSprite/ColorSpace.h"

namespace {

qe::Color3B entryAt(const PNGInfo& info, uint32_t index) {
    // The index must be below entryCount(); nothing here checks it.
    const uint8_t* e = info.paletteData + 3 * size_t(index);
    return qe::Color3B(e[0], e[1], e[2]);
}

void setEntry(const PNGInfo& info, uint32_t index, const qe::Color3B& colour) {
    uint8_t* e = info.paletteData + 3 * size_t(index);
    e[0] = colour.r;
    e[1] = colour.g;
    e[2] = colour.b;
}

uint8_t grayscaleChannel(uint8_t entry, uint8_t target, float upper, float lower) {
    // With limits 60 and 180, target 200 is cut to 180, and entry 100 then gives 180 + 2 * (100 -
    // 127.5) = 125.
    float limitedTarget = std::min(std::max(float(target), lower), upper);
    float value = limitedTarget + 2 * (float(entry) - 127.5f);
    return uint8_t(std::clamp(value, 0.0f, 255.0f));
}

// Index of the first source equal to the colour, or -1.
int firstMatchingSource(uint32_t packed, const std::vector<uint32_t>& sources) {
    auto it = std::find(sources.begin(), sources.end(), packed);
    return it == sources.end() ? -1 : int(it - sources.begin());
}

// Each channel fills its own byte, red lowest, so equal numbers mean equal colours: (1, 2, 3)
// gives 1 + 512 + 196608 = 197121.
uint32_t packInMemoryOrder(const qe::Color3B& c) { return c.r + 256u * c.g + 65536u * c.b; }

// Sources that have a target, packed for comparison; pairs beyond the shorter list are ignored.
std::vector<uint32_t> packedSourcesOf(const ColorList& sources, const ColorList& targets) {
    // Order is kept, so an index found in this list is also the index of the matching target.
    std::vector<uint32_t> packed;
    for (size_t i = 0; i < std::min(sources.size(), targets.size()); ++i)
        packed.push_back(packInMemoryOrder(sources[i]));
    return packed;
}

}  // namespace

std::string textureKeyForColors(const std::string& path, const ColorList& colours) {
    // Built by appending rather than formatting: a repeated request costs this key and a lookup.
    std::string key;
    // Three channels of at most three digits make nine characters per colour, so the appends never
    // reallocate.
    key.reserve(colours.size() * 9 + path.size());
    for (const auto& c : colours) {
        for (uint8_t channel : {c.r, c.g, c.b}) key += std::to_string(channel);
    }
    key += path;
    return key;
}

void replacePaletteGrayscale(const PNGInfo& info, const qe::Color3B& target, float upper, float lower) {
    for (uint32_t i = 0; i < info.entryCount(); ++i) {
        qe::Color3B e = entryAt(info, i);
        setEntry(
            info, i,
            qe::Color3B(grayscaleChannel(e.r, target.r, upper, lower), grayscaleChannel(e.g, target.g, upper, lower),
                        grayscaleChannel(e.b, target.b, upper, lower)));
    }
}

void replacePaletteColors(const PNGInfo& info, const ColorList& sources, const ColorList& targets) {
    const std::vector<uint32_t> packedSources = packedSourcesOf(sources, targets);
    std::vector<int> marks(info.entryCount(), -1);
    for (uint32_t i = 0; i < info.entryCount(); ++i)
        marks[i] = firstMatchingSource(packInMemoryOrder(entryAt(info, i)), packedSources);
    for (uint32_t i = 0; i < info.entryCount(); ++i) {
        if (marks[i] >= 0) setEntry(info, i, targets[size_t(marks[i])]);
    }
}

void shiftPaletteHue(const PNGInfo& info, const qe::Color3B& colour) {
    // The hue comes from HSL but is stored in an HSV value, so both conversions must express hue
    // in the same unit.
    float hue = colorToHSL(colour).h;
    for (uint32_t i = 0; i < info.entryCount(); ++i) {
        HSVColor3B hsv = colorToHSV(entryAt(info, i));
        hsv.h = hue;
        setEntry(info, i, hsvToColor(hsv));
    }
}

void replacePixelColors(uint8_t* rgba, size_t pixelCount, const ColorList& sources, const ColorList& targets) {
    const std::vector<uint32_t> packedSources = packedSourcesOf(sources, targets);
    for (size_t p = 0; p < pixelCount; ++p) {
        uint8_t* px = rgba + 4 * p;
        // Matched before its own bytes change and visited once: with green to blue and blue to
        // red, a green pixel ends blue, not red.
        int match = firstMatchingSource(px[0] + 256u * px[1] + 65536u * px[2], packedSources);
        if (match < 0) continue;
        px[0] = targets[size_t(match)].r;
        px[1] = targets[size_t(match)].g;
        px[2] = targets[size_t(match)].b;
    }
}

bool rewritePNGPalette(std::vector<uint8_t>& pngBytes, const PaletteRewrite& rewrite) {
    // These pointers reach into the vector, so the callback must not resize it.
    PNGInfo info = getPNGInfo(pngBytes.data(), pngBytes.size());
    if (!info.found()) return false;
    rewrite(info);
    recalculateChunkCrc(info);
    return true;
}
