#pragma once
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class Image;

// A GL texture holding premultiplied alpha. ES 2 rules hold for every size: no mipmaps, linear
// filtering and clamp-to-edge, so textures need not be powers of two.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGBA4444, RGB565 };

    // The format textures are made in when the caller names none; RGBA8888 at start.
    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();
    static const char* pixelFormatName(PixelFormat format);
    // Pixels per design point of the resource set in use, which sizes every texture made after it
    // in points. The director owns the value (it is set through it); kept here so the renderer
    // needs nothing above it. 1 at start; values that are not positive are ignored.
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();

    static Texture2D* createWithImage(Image* image, PixelFormat format = getDefaultPixelFormat());
    Texture2D() = default;
    ~Texture2D() override;

    // The image's pixels as RGBA premultiplied by their alpha, as initWithPremultipliedData takes
    // them. Touches no GL, so a loading thread can make them.
    static std::vector<uint8_t> premultipliedPixels(const Image& image);
    // Premultiplies the image's straight alpha, converts to the format and uploads.
    bool initWithImage(Image* image, PixelFormat format = getDefaultPixelFormat());
    // Pixels already premultiplied, 4 bytes per pixel, rows in GL order (the first row is t = 0);
    // null leaves the texture's contents undefined (render targets).
    bool initWithPremultipliedData(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                                   PixelFormat format = PixelFormat::RGBA8888);

    GLuint getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    PixelFormat getPixelFormat() const { return format_; }
    // Size in design points: pixels divided by the content scale factor at upload.
    Size getContentSize() const { return contentSize_; }
    bool hasPremultipliedAlpha() const { return true; }

    // The image file the texture came from ("" for made-up textures), so the host can name it.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    Size contentSize_;
    GLuint name_ = 0;
    std::string path_;
};

}  // namespace qe
