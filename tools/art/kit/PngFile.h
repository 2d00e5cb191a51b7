#pragma once
// Writing pictures as PNG files through libpng's low-level API, which — unlike the simplified
// API — writes exactly the chunks asked for: IHDR, (PLTE, tRNS,) IDAT, IEND and nothing else.
#include <string>

#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/GreyPalette.h"

namespace artkit {

// Both create missing parent directories and answer false (with a message on stderr) on failure.
bool writeRgbaPng(const std::string& path, const Canvas& canvas);
// 8-bit colour type 3: a grey PLTE and a tRNS as long as the last partly transparent entry.
bool writeGreyIndexedPng(const std::string& path, const GreyIndexedImage& image);
inline bool writeGreyIndexedPng(const std::string& path, const Canvas& canvas) {
    return writeGreyIndexedPng(path, quantizeGrey(canvas));
}

}  // namespace artkit
