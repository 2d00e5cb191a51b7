/*
 * Turns decoded images into GL textures: straight RGBA is premultiplied, packed to 16 bits if the
 * format asks for it, and uploaded by initWithPremultipliedData, through which the image path also
 * goes. The default pixel format and the content scale factor are shared by all textures.
 */
#include "engine/render/Texture2D.h"

#include <vector>

#include "engine/base/Assert.h"
#include "engine/render/GLCheck.h"
#include "engine/render/Image.h"

namespace qe {

namespace {
Texture2D::PixelFormat defaultPixelFormat = Texture2D::PixelFormat::RGBA8888;
float contentScaleFactor = 1;

// Rounded, so 255 stays full and 0 stays empty at every depth.
uint16_t scaleTo(uint8_t value, unsigned int maxValue) { return static_cast<uint16_t>((value * maxValue + 127) / 255); }

// Red goes in the top bits of each 16-bit value, as GL's packed types expect. The texel (255, 128,
// 0, 255) becomes 15, 8, 0, 15, or 0xF80F, in RGBA4444, and 31, 32, 0, or 0xFC00, in RGB565, which
// drops alpha.
std::vector<uint16_t> packTo16(const uint8_t* rgba, size_t pixelCount, Texture2D::PixelFormat format) {
    std::vector<uint16_t> packed(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgba + i * 4;
        if (format == Texture2D::PixelFormat::RGBA4444)
            packed[i] = static_cast<uint16_t>(scaleTo(p[0], 15) << 12 | scaleTo(p[1], 15) << 8 |
                                              scaleTo(p[2], 15) << 4 | scaleTo(p[3], 15));
        else
            packed[i] = static_cast<uint16_t>(scaleTo(p[0], 31) << 11 | scaleTo(p[1], 63) << 5 | scaleTo(p[2], 31));
    }
    return packed;
}
}  // namespace

void Texture2D::setDefaultPixelFormat(PixelFormat format) { defaultPixelFormat = format; }
Texture2D::PixelFormat Texture2D::getDefaultPixelFormat() { return defaultPixelFormat; }

void Texture2D::setContentScaleFactor(float factor) {
    // The factor is a divisor for content sizes, so zero and negative values are ignored.
    if (factor > 0) contentScaleFactor = factor;
}
float Texture2D::getContentScaleFactor() { return contentScaleFactor; }

const char* Texture2D::pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return "RGBA8888";
        case PixelFormat::RGBA4444: return "RGBA4444";
        case PixelFormat::RGB565: return "RGB565";
    }
    return "?";
}

Texture2D* Texture2D::createWithImage(Image* image, PixelFormat format) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image, format)) {
        // Deleted directly, because it has not been handed to autorelease yet.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (name_) glDeleteTextures(1, &name_);
}

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!QE_ASSERT(image && image->getWidth() > 0 && image->getHeight() > 0, "Texture2D: no image to upload"))
        return false;
    // The temporary vector lives until the end of this statement, so its data stays valid during
    // the upload.
    return initWithPremultipliedData(premultipliedPixels(*image).data(), image->getWidth(), image->getHeight(), format);
}

std::vector<uint8_t> Texture2D::premultipliedPixels(const Image& image) {
    std::vector<uint8_t> rgba = image.toRGBA();
    for (size_t i = 0; i < rgba.size(); i += 4) {
        unsigned int alpha = rgba[i + 3];
        // Opaque texels keep their colour exactly ((c * 255 + 127) / 255 == c): most of a picture.
        if (alpha == 255) continue;
        // Rounded to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
    return rgba;
}

// A null rgba allocates storage with undefined contents. The size is checked before anything
// changes, so a refused call leaves an existing texture as it was.
bool Texture2D::initWithPremultipliedData(const uint8_t* rgba, int pixelsWide, int pixelsHigh, PixelFormat format) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (!QE_ASSERT(pixelsWide > 0 && pixelsHigh > 0 && pixelsWide <= maxSize && pixelsHigh <= maxSize,
                   "Texture2D: a %dx%d texture is not possible here (at most %d a side)", pixelsWide, pixelsHigh,
                   maxSize))
        return false;
    // An existing name is reused, so initialising again replaces the contents under the same name.
    if (!name_) glGenTextures(1, &name_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    // There are no mipmaps, and GL's default minifying filter would need them. Clamping also lets
    // sizes that are not powers of two work in plain ES 2.0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const size_t pixelCount = static_cast<size_t>(pixelsWide) * pixelsHigh;
    if (format == PixelFormat::RGBA8888) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    } else {
        std::vector<uint16_t> packed = rgba ? packTo16(rgba, pixelCount, format) : std::vector<uint16_t>();
        // Rows of 16-bit texels are tightly packed: 3 texels take 6 bytes, where an alignment of 4
        // would make GL step 8 and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        if (format == PixelFormat::RGBA4444)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
                         rgba ? packed.data() : nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, pixelsWide, pixelsHigh, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                         rgba ? packed.data() : nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    QE_GL_CHECK();
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = format;
    // In points, by the factor in force now: 512 pixels at factor 2 are 256 points. Changing the
    // factor later does not update this texture.
    contentSize_ = Size(pixelsWide / contentScaleFactor, pixelsHigh / contentScaleFactor);
    return true;
}

}  // namespace qe
