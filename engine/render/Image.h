#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

// A decoded picture in memory: 8-bit RGBA with straight (not premultiplied) alpha, or, when
// asked, the indices and palette of an indexed PNG kept as they are. Textures premultiply at
// upload, so code that edits pixels (recolouring) sees the colours as the artist drew them.
class Image : public Ref {
public:
    enum class Format { RGBA8, INDEXED8 };

    static Image* create();
    Image() = default;
    static Image* createWithRawData(std::vector<uint8_t> rgba, int width, int height);

    // PNG only. False with getErrorMessage() set (and printed) for a missing, unreadable or
    // corrupt file; the image is then left as it was.
    bool initWithImageFile(const std::string& path, bool keepPalette = false);
    bool initWithImageData(const uint8_t* bytes, size_t size, bool keepPalette = false);
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);
    bool initWithIndexedData(std::vector<uint8_t> indices, std::vector<Color4B> palette, int width, int height);

    // PNG encoding: RGBA8 as a colour + alpha PNG, indexed as PLTE (+ tRNS when needed).
    bool encodePNG(std::vector<uint8_t>& out) const;
    // Written through a temporary file so a failure never leaves half a PNG behind.
    [[nodiscard]] bool saveToFile(const std::string& path) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Format getFormat() const { return format_; }
    bool isIndexed() const { return format_ == Format::INDEXED8; }
    // RGBA bytes (4 per pixel) or palette indices (1 per pixel), rows top first.
    const std::vector<uint8_t>& getData() const { return data_; }
    std::vector<uint8_t>& getData() { return data_; }
    const std::vector<Color4B>& getPalette() const { return palette_; }
    // Straight RGBA of every pixel, whatever the format.
    std::vector<uint8_t> toRGBA() const;
    Color4B getPixel(int x, int y) const;
    const std::string& getErrorMessage() const { return errorMessage_; }

private:
    bool fail(const std::string& message);

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::RGBA8;
    std::vector<uint8_t> data_;
    std::vector<Color4B> palette_;
    std::string errorMessage_;
};

}  // namespace qe
