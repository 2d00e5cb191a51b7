/*
 * Finds the palette chunk of a PNG held in memory by scanning for its tag, and renews the chunk's
 * checksum after an edit. The caller changes entries through the pointers getPNGInfo returns;
 * recalculateChunkCrc then reads the same bytes back, so it must run after the last edit.
 */
#include "Classes/ColorSprite/PNGInfo.h"

#include <array>

namespace {

constexpr uint8_t kPaletteTag[4] = {0x50, 0x4C, 0x54, 0x45};  // "PLTE"
constexpr size_t kFieldSize = 4;

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void writeBigEndian32(uint8_t* p, uint32_t value) {
    p[0] = uint8_t(value >> 24);
    p[1] = uint8_t(value >> 16);
    p[2] = uint8_t(value >> 8);
    p[3] = uint8_t(value);
}

// CRC-32 of the PNG format: reflected polynomial 0xEDB88320.
const std::array<uint32_t, 256>& crcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crc32(const uint8_t* bytes, size_t size) {
    const auto& table = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    // Folds in one byte per step: the table entry stands for the eight single-bit shifts that byte
    // would need.
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool isPaletteTagAt(const uint8_t* p) {
    return p[0] == kPaletteTag[0] && p[1] == kPaletteTag[1] && p[2] == kPaletteTag[2] && p[3] == kPaletteTag[3];
}

}  // namespace

PNGInfo getPNGInfo(uint8_t* bytes, size_t size) {
    PNGInfo info;
    if (!bytes || size < 2) return info;
    // Starting at 4 keeps the length field before the tag inside the buffer; under 8 bytes the
    // loop body never runs.
    for (size_t tag = kFieldSize; tag + kFieldSize <= size; ++tag) {
        if (!isPaletteTagAt(bytes + tag)) continue;
        uint32_t length = readBigEndian32(bytes + tag - kFieldSize);
        // In 64 bits, so a huge length field cannot wrap around and pass the check.
        uint64_t chunkEnd = uint64_t(tag) + kFieldSize + length + kFieldSize;
        // A tag at 37 with length 9 needs 37 + 4 + 9 + 4 = 54 bytes. A tag that fails here ends
        // the search; later ones are not tried.
        if (chunkEnd > size) return info;
        info.chunkType = bytes + tag;
        info.paletteData = info.chunkType + kFieldSize;
        info.chunkStart = info.chunkType - kFieldSize;
        info.crcField = info.paletteData + length;
        info.length = length;
        return info;
    }
    return info;
}

void recalculateChunkCrc(PNGInfo& info) {
    if (!info.found()) return;
    writeBigEndian32(info.crcField, crc32(info.chunkType, size_t(info.length) + kFieldSize));
}
