/*
 * Converts a canvas or an indexed image into rows of bytes and streams them to disk with libpng.
 * The two public writers differ in how they build the rows and in the header callback they pass;
 * writePng() does the shared work of opening the file, handling errors and cleaning up. The rows
 * must match the pixel format that the callback declares, since libpng reads them by that format's
 * row length.
 */
#include "tools/art/kit/PngFile.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace artkit {

namespace {

// Runs libpng on an open file; `setHeader` fills IHDR and any palette chunks.
template <typename SetHeader>
bool writePng(const std::string& path, int height, std::vector<std::vector<uint8_t>>& rows, SetHeader setHeader) {
    std::error_code ec;
    // An error here is left in `ec` unread: a bare file name has no parent to create, and a
    // directory that is really missing shows up when fopen fails.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports errors by jumping back to this setjmp, which then returns non-zero; control
    // goes on to the cleanup below with ok false.
    if (ok && setjmp(png_jmpbuf(png))) {
        ok = false;
    } else if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 6);
        // Must come before png_write_info(), which writes out the header and palette chunks set by
        // the callback.
        setHeader(png, info);
        png_write_info(png, info);
        std::vector<png_bytep> pointers;
        pointers.reserve(height);
        for (int y = 0; y < height; ++y) pointers.push_back(rows[y].data());
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show as a failing
    // close.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "art: libpng failed on %s\n", path.c_str());
    return ok;
}

// Clamps before scaling, so out-of-range channels cannot wrap around; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

bool writeRgbaPng(const std::string& path, const Canvas& canvas) {
    std::vector<std::vector<uint8_t>> rows(canvas.height(), std::vector<uint8_t>(canvas.width() * 4));
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Color c = canvas.pixel(x, y);
            uint8_t* p = &rows[y][x * 4];
            // PNG stores straight alpha, as Color does, so the channels need no division or
            // multiplication by alpha.
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = toByte(c.a);
        }
    }
    return writePng(path, canvas.height(), rows, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    });
}

bool writeGreyIndexedPng(const std::string& path, const GreyIndexedImage& image) {
    std::vector<std::vector<uint8_t>> rows(image.height);
    for (int y = 0; y < image.height; ++y) {
        // Needs width * height indices; the cast comes first so that the offset is computed as a
        // long.
        rows[y].assign(image.indices.begin() + static_cast<long>(y) * image.width,
                       image.indices.begin() + static_cast<long>(y + 1) * image.width);
    }
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const GreyEntry& e : image.palette) {
        colours.push_back({e.grey, e.grey, e.grey});
        // The tRNS chunk has no indices: its nth value belongs to palette entry n. This works
        // because entries with alpha below 255 come first; with alphas 0, 128, 255 the chunk holds
        // 0 and 128, and the third entry is opaque by default.
        if (e.alpha < 255) alphas.push_back(e.alpha);
    }
    return writePng(path, image.height, rows, [&](png_structp png, png_infop info) {
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Row filters do not help palette indices; skipping them is smaller and faster.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // A fully opaque palette gets no tRNS chunk.
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    });
}

}  // namespace artkit
