#pragma once
#include <cstddef>
#include <cstdint>

// Where the palette chunk sits inside a buffer holding a whole PNG file. The pointers borrow the
// caller's buffer and are valid only while it lives; a not-found result has every field zero.
struct PNGInfo {
    uint8_t* chunkType = nullptr;    // the four bytes "PLTE"
    uint8_t* paletteData = nullptr;  // chunkType + 4
    uint8_t* chunkStart = nullptr;   // the big-endian length field, chunkType - 4
    uint8_t* crcField = nullptr;     // paletteData + length
    uint32_t length = 0;             // palette data bytes, as the length field says

    bool found() const { return chunkType != nullptr; }
    // Palette entries of three bytes r, g, b; a trailing partial entry is not one.
    uint32_t entryCount() const { return length / 3; }
};

// Takes the first "PLTE" tag in the bytes, without walking the chunk structure. A tag whose data
// and CRC would run past the end of the buffer counts as not found, so every pointer of a found
// result lies inside the buffer and recolouring can never write outside it.
PNGInfo getPNGInfo(uint8_t* bytes, size_t size);

// Writes the standard PNG chunk CRC (over the type and the data) big-endian into the CRC field, so
// the decoder accepts the rewritten palette. Does nothing for a not-found result.
void recalculateChunkCrc(PNGInfo& info);
