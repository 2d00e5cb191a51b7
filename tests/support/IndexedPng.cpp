/*
 * Encodes small pictures to PNG in memory, decodes PNG bytes to RGBA and writes bytes to disk.
 * Both encoders share one writer and differ in the header chunks they set and in the bytes a row
 * takes. Decoding goes through libpng's simplified API, which reports errors by return value,
 * while the writer has to catch a jump.
 */
#include "tests/support/IndexedPng.h"

#include <png.h>

#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Runs libpng's writer with a header callback; answers the file bytes (empty on failure).
template <class SetHeader>
std::vector<uint8_t> encode(int height, int bytesPerRow, const uint8_t* pixels, SetHeader setHeader) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports an error by jumping back here, from the header callback as well; the bytes
    // gathered so far are dropped, so a caller gets a whole file or nothing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    setHeader(png, info);
    png_write_info(png, info);
    // The rows must lie one after another without padding: with 12 bytes per row, row 2 starts at
    // byte 24.
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + size_t(y) * bytesPerRow);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::vector<uint8_t> encodeIndexedPng(const IndexedPng& picture) {
    // At 8 bits per index a pixel takes one byte, so a row is as many bytes as the picture is
    // wide.
    return encode(picture.height, picture.width, picture.indices.data(), [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        std::vector<png_color> entries;
        for (const auto& c : picture.palette) entries.push_back(png_color{c.r, c.g, c.b});
        // libpng keeps its own copy of the palette, so the local entries may go before the header
        // is written.
        png_set_PLTE(png, info, entries.data(), int(entries.size()));
        if (!picture.alpha.empty()) {
            png_set_tRNS(png, info, picture.alpha.data(), int(picture.alpha.size()), nullptr);
        }
    });
}

std::vector<uint8_t> encodeRgbaPng(int width, int height, const std::vector<uint8_t>& rgba) {
    return encode(height, width * 4, rgba.data(), [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
    });
}

bool decodePngToRgba(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The size depends on the format, so the format is set first: 2 x 3 pixels in RGBA take 24
    // bytes.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means tightly packed rows. On failure here rgba has already been
    // overwritten, but width and height are untouched.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    return true;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code ignored;
    // An error here is ignored because a missing folder makes the open below fail, and the result
    // tells of that.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace testsupport
