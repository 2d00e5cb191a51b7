#pragma once
// Reduces a picture to at most 256 (grey, alpha) pairs for an indexed PNG whose palette holds
// only grey shades: the form in which item art is recoloured by rewriting palette entries.
#include <cstdint>
#include <vector>

#include "tools/art/kit/Canvas.h"

namespace artkit {

struct GreyEntry {
    uint8_t grey;
    uint8_t alpha;
};

struct GreyIndexedImage {
    int width = 0, height = 0;
    // Entries with alpha below 255 come first, so the transparency chunk can stop after them.
    std::vector<GreyEntry> palette;
    std::vector<uint8_t> indices;  // width * height
};

// Grey is the luma of the straight colour (0.299 R + 0.587 G + 0.114 B). Opaque pixels keep the
// finest grey steps; partly transparent edge pixels are bucketed more coarsely first.
GreyIndexedImage quantizeGrey(const Canvas& canvas);

}  // namespace artkit
