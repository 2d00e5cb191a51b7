/*
 * Gives tests two views of a PNG file: its raw chunks, split by hand from the bytes, and its
 * pixels, decoded by libpng to 8-bit RGBA whatever the stored format. Neither view reports an
 * error in words: a bad file gives an empty or shortened chunk list, or a result whose ok is
 * false.
 */
#include "tests/art/PngReader.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

std::vector<PngChunk> readPngChunks(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<PngChunk> chunks;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return chunks;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        uint32_t len =
            uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // The 12 covers length, type and checksum, which is not verified. A 13-byte IHDR moves
        // `at` from 8 to 33. A chunk running past the end stops the walk, keeping those before it.
        if (at + 12 + len > bytes.size()) break;
        PngChunk chunk;
        chunk.type.assign(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        chunk.data.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + len);
        chunks.push_back(std::move(chunk));
        at += 12 + len;
    }
    return chunks;
}

DecodedPng decodePng(const std::string& path) {
    DecodedPng out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return out;
    }
    out.ok = true;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}
