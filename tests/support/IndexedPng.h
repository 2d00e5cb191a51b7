#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace testsupport {

// A small indexed-colour picture, written with libpng's low-level API so that the file holds
// exactly IHDR, PLTE, the optional tRNS, IDAT and IEND: what palette recolouring expects.
struct IndexedPng {
    int width = 0;
    int height = 0;
    std::vector<qe::Color3B> palette;
    std::vector<uint8_t> alpha;    // tRNS: per-entry alpha; entries beyond it are opaque
    std::vector<uint8_t> indices;  // width * height, rows top first
};

std::vector<uint8_t> encodeIndexedPng(const IndexedPng& png);
// A true-colour RGBA picture (no palette chunk at all).
std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba);
// Decodes any PNG to straight RGBA with libpng, which checks every chunk's CRC; false when libpng
// rejects the bytes. Independent of the engine's decoder, so it can judge what the engine writes.
bool decodePngToRgba(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba);
// Writes the bytes, creating folders; answers success.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport
