/*
 * Builds sprites on recoloured textures that are shared through the texture cache. Each
 * recolouring create function hands createOnTexture a lambda, which calls one init-with method for
 * the texture; the sprite is then initialised on it. The palette methods go through
 * textureWithRewrittenPalette, which patches the file's bytes before decoding, while the pixel
 * method decodes first and changes the RGBA data. A step that fails yields a null texture, which
 * ends as a null sprite.
 */
#include "Classes/ColorSprite/ColorSprite.h"

#include "engine/base/MessageBox.h"
#include "engine/base/String.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

ColorSprite* ColorSprite::createWithFile(const std::string& path) {
    auto* sprite = new ColorSprite();
    if (sprite->initWithFile(path)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

template <class MakeTexture>
ColorSprite* ColorSprite::createOnTexture(MakeTexture makeTexture) {
    // The sprite has to exist before its texture, since the init-with methods are virtual members
    // called on it. It is autoreleased only once complete, so the failure path can delete it
    // directly.
    auto* sprite = new ColorSprite();
    qe::Texture2D* texture = makeTexture(sprite);
    if (texture && sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

ColorSprite* ColorSprite::createWithReplacedPLTEColors(const std::string& path, const ColorList& sources,
                                                       const ColorList& targets) {
    return createOnTexture([&](ColorSprite* s) { return s->initWithReplacedPLTEColors(path, sources, targets); });
}

ColorSprite* ColorSprite::createWithHueShiftPLTEColors(const std::string& path, const qe::Color3B& colour) {
    return createOnTexture([&](ColorSprite* s) { return s->initWithHueShiftPLTEColors(path, colour); });
}

ColorSprite* ColorSprite::createWithReplacedPixelColors(const std::string& path, const ColorList& sources,
                                                        const ColorList& targets) {
    return createOnTexture([&](ColorSprite* s) { return s->initWithReplacedPixelColors(path, sources, targets); });
}

ColorSprite* ColorSprite::createWithReplacedPLTEGrayscaleColors(const std::string& path, const qe::Color3B& colour) {
    return createOnTexture([&](ColorSprite* s) {
        // The limits are passed explicitly because the init-with method leaves them open to its
        // callers.
        return s->initWithReplacedPLTEGrayscaleColors(path, colour, kGrayscaleUpperLimit, kGrayscaleLowerLimit);
    });
}

std::string ColorSprite::generateTextureID(const std::string& path, const ColorList& colours) {
    return textureKeyForColors(path, colours);
}

qe::Texture2D* ColorSprite::addToCache(qe::Image* image, const std::string& key, const std::string& path) {
    qe::Texture2D* texture = qe::TextureCache::getInstance().addImage(image, key);
    // Named after the picture it shows, as a texture loaded from the file is, so the host's scene
    // dump and its tap-image command find recoloured sprites by their file.
    if (texture) texture->setPath(path);
    return texture;
}

template <class Rewrite>
qe::Texture2D* ColorSprite::textureWithRewrittenPalette(const std::string& path, const ColorList& keyColours,
                                                        const Rewrite& rewrite, const char* operation) {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    const std::string key = generateTextureID(path, keyColours);
    // A hit returns before the file is touched, so asking again for a colour already made costs no
    // read, rewrite or decode.
    if (qe::Texture2D* cached = cache.textureForKey(key)) return cached;

    std::vector<uint8_t> bytes;
    const qe::FileUtils& files = qe::FileUtils::getInstance();
    // An unreadable or empty file ends quietly with null; only a failed palette rewrite, below,
    // brings up the message box.
    if (!files.readFile(files.fullPathForFilename(path), bytes) || bytes.empty()) return nullptr;
    // The rewrite changes the bytes in place and must precede the decode, which turns palette
    // indices into pixels: one changed entry recolours every pixel that refers to it.
    if (!rewritePNGPalette(bytes, rewrite)) {
        qe::MessageBox::show(qe::stringWithFormat("%s function:%s line:%d", __FILE__, operation, __LINE__),
                             "Assert error");
        return nullptr;
    }

    qe::Image* image = qe::Image::create();
    // Returning before addToCache leaves the key free, so a failed decode is not remembered and
    // the next request starts again from the file.
    if (!image->initWithImageData(bytes.data(), bytes.size())) return nullptr;
    return addToCache(image, key, path);
}

qe::Texture2D* ColorSprite::initWithReplacedPLTEColors(const std::string& path, const ColorList& sources,
                                                       const ColorList& targets) {
    // The lambda holds references to the parameters, which is sound because the rewrite runs
    // before this call returns. The targets alone go into the key, together with the path. Outside
    // the lambda, __func__ names this method for the message box.
    return textureWithRewrittenPalette(
        path, targets, [&](const PNGInfo& info) { replacePaletteColors(info, sources, targets); }, __func__);
}

qe::Texture2D* ColorSprite::initWithHueShiftPLTEColors(const std::string& path, const qe::Color3B& colour) {
    // The single colour becomes a one-element list, the form the key is built from.
    return textureWithRewrittenPalette(
        path, {colour}, [&](const PNGInfo& info) { shiftPaletteHue(info, colour); }, __func__);
}

qe::Texture2D* ColorSprite::initWithReplacedPLTEGrayscaleColors(const std::string& path, const qe::Color3B& colour,
                                                                float upperLimit, float lowerLimit) {
    // The limits reach the palette formula through the lambda; the key is made of the path and the
    // colour.
    return textureWithRewrittenPalette(
        path, {colour}, [&](const PNGInfo& info) { replacePaletteGrayscale(info, colour, upperLimit, lowerLimit); },
        __func__);
}

qe::Texture2D* ColorSprite::initWithReplacedPixelColors(const std::string& path, const ColorList& sources,
                                                        const ColorList& targets) {
    qe::TextureCache& cache = qe::TextureCache::getInstance();
    const std::string key = generateTextureID(path, targets);
    if (qe::Texture2D* cached = cache.textureForKey(key)) return cached;

    // Only a decoded image goes into the cache: a failed decode must not leave an empty texture
    // under the key, where every later request would find it.
    qe::Image* image = qe::Image::create();
    if (!image->initWithImageFile(qe::FileUtils::getInstance().fullPathForFilename(path))) return nullptr;
    // A reference, not a copy: the recolouring must land in the image's own data, since addToCache
    // makes the texture from that image.
    std::vector<uint8_t>& rgba = image->getData();
    // The function takes a pixel count, and a pixel has four bytes: 16384 bytes are 4096 pixels.
    replacePixelColors(rgba.data(), rgba.size() / 4, sources, targets);
    return addToCache(image, key, path);
}
