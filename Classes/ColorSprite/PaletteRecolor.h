#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/ColorSprite/PNGInfo.h"
#include "engine/base/Types.h"

// The colour rewrites behind ColorSprite's recolouring methods, on bytes only, so they can be
// tested and fuzzed without a GL context. Palette rewrites touch nothing but the palette entries:
// transparency, pixel indices and every other byte of the file stay as they were.

using ColorList = std::vector<qe::Color3B>;
using PaletteRewrite = std::function<void(const PNGInfo& info)>;

// Texture-cache key: "%d%d%d" of every colour in order, then the path. Neither the method nor the
// source colours take part, and distinct lists can give one key ((1, 23, 4) and (12, 3, 4)).
std::string textureKeyForColors(const std::string& path, const ColorList& colours);

// Each channel becomes target' + 2 * (entry - 127.5), clamped to 0-255 and truncated, with the
// target's channel first limited to [lower, upper]: shade 127.5 gives the target, 0 and 255 stay.
void replacePaletteGrayscale(const PNGInfo& info, const qe::Color3B& target, float upper, float lower);

// Entry equal to source i becomes target i (first equal source wins). Marks are collected over the
// whole palette before any entry is written, so a new colour never takes part in a comparison.
// Pairs beyond the shorter list are ignored.
void replacePaletteColors(const PNGInfo& info, const ColorList& sources, const ColorList& targets);

// Every entry takes the hue of `colour` and keeps its own saturation and value (greys stay grey).
void shiftPaletteHue(const PNGInfo& info, const qe::Color3B& colour);

// Straight RGBA pixels, 4 bytes each: a pixel whose r, g, b equal source i takes target i's r, g, b
// and keeps its alpha.
void replacePixelColors(uint8_t* rgba, size_t pixelCount, const ColorList& sources, const ColorList& targets);

// Locates the palette, rewrites it and recomputes its CRC. False, with the bytes untouched, when
// the file has no palette chunk inside the buffer.
bool rewritePNGPalette(std::vector<uint8_t>& pngBytes, const PaletteRewrite& rewrite);
