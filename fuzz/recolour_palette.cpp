// Palette scan and recolouring on arbitrary bytes: whatever the file says about its palette
// chunk, no method may read or write outside the buffer, and the result must stay decodable or
// be refused by the decoder without harm.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/ColorSprite/PaletteRecolor.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"

namespace {

qe::Color3B colourFrom(const uint8_t* p) { return qe::Color3B(p[0], p[1], p[2]); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Seeds are plain PNG files: the colours come from a hash of the bytes, not a prefix.
    uint8_t params[7] = {0x31, 0xC8, 0x64, 0x32, 0x00, 0xFF, 0x00};
    for (size_t i = 0; i < size; ++i) params[i % 7] = uint8_t(params[i % 7] * 31 + data[i]);
    const qe::Color3B a = colourFrom(params + 1), b = colourFrom(params + 4);
    const std::vector<qe::Color3B> sources = {qe::Color3B(0, 255, 0), qe::Color3B(0, 0, 255), a};
    const std::vector<qe::Color3B> targets = {a, b, qe::Color3B(0, 255, 0)};

    const PaletteRewrite rewrites[] = {
        [&](const PNGInfo& info) { replacePaletteGrayscale(info, a, 250, 5); },
        [&](const PNGInfo& info) { replacePaletteColors(info, sources, targets); },
        [&](const PNGInfo& info) { shiftPaletteHue(info, a); },
    };
    for (const auto& rewrite : rewrites) {
        std::vector<uint8_t> bytes(data, data + size);
        if (!rewritePNGPalette(bytes, rewrite)) continue;
        // What the game does next: the engine decodes the patched bytes.
        qe::Image* image = qe::Image::create();
        if (image->initWithImageData(bytes.data(), bytes.size())) {
            replacePixelColors(image->getData().data(), image->getData().size() / 4, sources, targets);
        }
    }
    qe::AutoreleasePool::getInstance().drain();

    std::vector<uint8_t> pixels(data, data + size - size % 4);
    replacePixelColors(pixels.data(), pixels.size() / 4, sources, targets);
    return 0;
}
