/*
 * Loads PNG data into RGBA or palette-indexed pixels and writes such pixels back as PNG. Loading
 * checks the signature, decodes into a temporary result and moves it into the image only on
 * success, so a failed load keeps the previous picture. Encoding goes to memory first, and
 * saveToFile() then writes the finished bytes. libpng reports errors by longjmp, so the session,
 * buffers and palette chunks are owned by the callers of the functions that call setjmp. Indexed
 * images keep every index inside the palette, which lets lookups go unchecked.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace qe {

namespace {

// Pictures larger than this on either side are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;

// Everything libpng's callbacks touch lives here, outside the frame that calls setjmp, so
// nothing read after a longjmp sits in a register.
struct PngSession {
    // Borrowed from the caller, and must stay valid until decoding ends.
    const uint8_t* input = nullptr;
    size_t inputSize = 0;
    size_t offset = 0;
    std::vector<uint8_t>* output = nullptr;
    char error[256] = {0};
};

// libpng requires that an error handler never return. The text is copied into the session, cut to
// fit, because the message may not outlive the jump back to setjmp.
void onError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->error, sizeof(session->error), "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped and the work carries on.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    // offset never passes inputSize, so the subtraction cannot wrap. At offset 90 of 100 bytes a
    // request for 12 fails, since only 10 remain.
    if (session->inputSize - session->offset < length) png_error(png, "the PNG data ends early");
    std::memcpy(out, session->input + session->offset, length);
    session->offset += length;
}

void writeBytes(png_structp png, png_bytep bytes, png_size_t length) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    session->output->insert(session->output->end(), bytes, bytes + length);
}

// Output collects in a vector, so there is nothing to flush.
void flushNothing(png_structp) {}

// Owned by the caller of decodePNG(), so its vectors are destroyed normally even when libpng jumps
// out. rows points into pixels, which must not be resized while the rows are in use.
struct Decoded {
    int width = 0;
    int height = 0;
    bool indexed = false;
    std::vector<uint8_t> pixels;
    std::vector<Color4B> palette;
    std::vector<png_bytep> rows;
};

// Answers false with session->error set. Kept free of objects with destructors of its own, as
// libpng leaves through longjmp.
bool decodePNG(PngSession* session, bool keepPalette, Decoded* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, session, onError, onWarning);
    if (!png) {
        std::snprintf(session->error, sizeof(session->error), "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp answers 0 when first called and nonzero when onError() jumps back, so this block
    // cleans up for any later libpng error.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (!session->error[0]) std::snprintf(session->error, sizeof(session->error), "corrupt PNG data");
        return false;
    }
    // Set before the header is read, so an oversized picture fails before its pixels are
    // allocated. The limit also keeps both sides within int.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_read_fn(png, session, readBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // The palette survives only when the caller asks for it and the file has one. Everything else
    // is brought to 8-bit RGBA below.
    out->indexed = keepPalette && colourType == PNG_COLOR_TYPE_PALETTE;
    if (out->indexed) {
        png_set_packing(png);  // 1, 2 and 4-bit indices become one byte each
        png_colorp entries = nullptr;
        int entryCount = 0;
        png_get_PLTE(png, info, &entries, &entryCount);
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
        out->palette.resize(static_cast<size_t>(entryCount));
        // tRNS may list fewer alphas than there are colours, and entries past its end are opaque.
        for (int i = 0; i < entryCount; ++i)
            out->palette[i] =
                Color4B(entries[i].red, entries[i].green, entries[i].blue, i < alphaCount ? alphas[i] : 255);
    } else {
        png_set_expand(png);  // palette and low-bit grey to 8-bit, tRNS to an alpha channel
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Adds opaque alpha only where the picture has none, so alpha from the file or from tRNS
        // is preserved.
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    // Lets png_read_image() run all the passes of an interlaced file.
    png_set_interlace_handling(png);
    // Must follow every transform request, because the row size read next has to describe the
    // converted rows.
    png_read_update_info(png, info);

    const size_t rowBytes = png_get_rowbytes(png, info);
    const size_t expected = static_cast<size_t>(width) * (out->indexed ? 1 : 4);
    // The buffer is sized from this figure, and the rest of the class assumes unpadded rows. A
    // picture 100 pixels wide must give 100 bytes indexed or 400 as RGBA.
    if (rowBytes != expected) png_error(png, "unsupported PNG layout");
    out->pixels.resize(rowBytes * height);
    out->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) out->rows[y] = out->pixels.data() + y * rowBytes;
    png_read_image(png, out->rows.data());
    // Reads on to the end chunk, so data cut off after the last row is also an error.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return true;
}

// The palette chunks, built before libpng starts so no vector is created inside its longjmp range.
struct PaletteChunks {
    std::vector<png_color> entries;
    std::vector<png_byte> alphas;
};

PaletteChunks paletteChunks(const std::vector<Color4B>& palette) {
    PaletteChunks chunks;
    size_t alphaCount = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        chunks.entries.push_back({palette[i].r, palette[i].g, palette[i].b});
        chunks.alphas.push_back(palette[i].a);
        // Alphas 255, 0, 255, 128, 255 give alphaCount 4: the third entry must stay to keep the
        // fourth in position, and only the last is dropped.
        if (palette[i].a != 255) alphaCount = i + 1;  // trailing opaque entries need no tRNS byte
    }
    chunks.alphas.resize(alphaCount);
    return chunks;
}

// Appends the PNG to session->output. chunks is read only for an indexed image and must outlive
// the call.
bool encode(PngSession* session, const Image& image, const PaletteChunks* chunks) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, session, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, session, writeBytes, flushNothing);
    const bool indexed = image.isIndexed();
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.getWidth()), static_cast<png_uint_32>(image.getHeight()), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, chunks->entries.data(), static_cast<int>(chunks->entries.size()));
        // A fully opaque palette has no alphas left, and the chunk is omitted.
        if (!chunks->alphas.empty())
            png_set_tRNS(png, info, chunks->alphas.data(), static_cast<int>(chunks->alphas.size()), nullptr);
    }
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(image.getWidth()) * (indexed ? 1 : 4);
    for (int y = 0; y < image.getHeight(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.getData().data() + y * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

Image* Image::createWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    auto* image = new Image();
    // The pixels are moved in, and a size mismatch gives null instead of an empty image.
    if (!image->initWithRawData(std::move(rgba), width, height)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

// Always false, so callers can record, log and return in one statement.
bool Image::fail(const std::string& message) {
    errorMessage_ = message;
    logError("Image: %s", message.c_str());
    return false;
}

bool Image::initWithImageFile(const std::string& path, bool keepPalette) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().readFile(path, bytes)) return fail("cannot read the image file \"" + path + "\"");
    if (!initWithImageData(bytes.data(), bytes.size(), keepPalette)) {
        // Puts the path in front of the reason already stored by initWithImageData().
        errorMessage_ = "\"" + path + "\": " + errorMessage_;
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* bytes, size_t size, bool keepPalette) {
    // The length test comes first because the signature check reads 8 bytes. Decoding still starts
    // at offset 0, as libpng reads the signature itself.
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return fail("not a PNG image");
    PngSession session;
    session.input = bytes;
    session.inputSize = size;
    Decoded decoded;
    if (!decodePNG(&session, keepPalette, &decoded))
        return fail(std::string("cannot decode the PNG: ") + session.error);
    width_ = decoded.width;
    height_ = decoded.height;
    format_ = decoded.indexed ? Format::INDEXED8 : Format::RGBA8;
    data_ = std::move(decoded.pixels);
    palette_ = std::move(decoded.palette);
    if (decoded.indexed) {
        // A damaged file may use indices past its palette: they show as transparent, so every pixel
        // names a colour and the picture encodes again.
        const uint8_t highest = data_.empty() ? 0 : *std::max_element(data_.begin(), data_.end());
        // With 4 colours and a highest index of 6, the palette grows to 7 and entries 4 to 6 are
        // transparent.
        if (highest >= palette_.size()) palette_.resize(static_cast<size_t>(highest) + 1, Color4B(0, 0, 0, 0));
    }
    errorMessage_.clear();
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    // A 2x3 picture needs exactly 24 bytes. The sides are tested first, so no negative value
    // reaches the size_t arithmetic.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return fail("raw RGBA data does not match its size");
    width_ = width;
    height_ = height;
    format_ = Format::RGBA8;
    data_ = std::move(rgba);
    palette_.clear();
    return true;
}

bool Image::initWithIndexedData(std::vector<uint8_t> indices, std::vector<Color4B> palette, int width, int height) {
    // Indices are single bytes, so a palette holds from 1 to 256 colours. All checks come before
    // the moves, so a refusal leaves the image unchanged.
    if (width <= 0 || height <= 0 || indices.size() != static_cast<size_t>(width) * height || palette.empty() ||
        palette.size() > 256)
        return fail("indexed data does not match its size or palette");
    for (uint8_t index : indices)
        if (index >= palette.size()) return fail("an index lies outside the palette");
    width_ = width;
    height_ = height;
    format_ = Format::INDEXED8;
    data_ = std::move(indices);
    palette_ = std::move(palette);
    return true;
}

// Expands each index to four bytes, so pixel 1 fills bytes 4 to 7. RGBA images return a copy.
std::vector<uint8_t> Image::toRGBA() const {
    if (!isIndexed()) return data_;
    std::vector<uint8_t> rgba(data_.size() * 4);
    for (size_t i = 0; i < data_.size(); ++i) {
        const Color4B& c = palette_[data_[i]];
        rgba[i * 4] = c.r;
        rgba[i * 4 + 1] = c.g;
        rgba[i * 4 + 2] = c.b;
        rgba[i * 4 + 3] = c.a;
    }
    return rgba;
}

Color4B Image::getPixel(int x, int y) const {
    // Coordinates outside the picture give a default Color4B instead of reading past the data.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    size_t index = static_cast<size_t>(y) * width_ + x;
    if (isIndexed()) return palette_[data_[index]];
    const uint8_t* p = data_.data() + index * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Image::encodePNG(std::vector<uint8_t>& out) const {
    out.clear();
    if (width_ <= 0 || height_ <= 0) return false;
    PngSession session;
    session.output = &out;
    // Empty for RGBA images, whose palette was cleared or never filled.
    const PaletteChunks chunks = paletteChunks(palette_);
    if (encode(&session, *this, &chunks)) return true;
    logError("Image: cannot encode the PNG: %s", session.error);
    // libpng may have written part of the file before failing, so the partial bytes are discarded.
    out.clear();
    return false;
}

bool Image::saveToFile(const std::string& path) const {
    std::vector<uint8_t> bytes;
    // Encoding finishes before the disk is touched, so a failure here leaves any existing file as
    // it was.
    if (!encodePNG(bytes)) return false;
    if (FileUtils::writeFileAtomically(path, bytes.data(), bytes.size())) return true;
    logError("Image: cannot write \"%s\"", path.c_str());
    return false;
}

}  // namespace qe
