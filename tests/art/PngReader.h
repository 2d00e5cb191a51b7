#pragma once
// Test helper: the chunk list and decoded pixels of a PNG file, read independently of the
// writer under test.
#include <cstdint>
#include <string>
#include <vector>

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Empty when the file is missing or has no PNG signature.
std::vector<PngChunk> readPngChunks(const std::string& path);

struct DecodedPng {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
DecodedPng decodePng(const std::string& path);
