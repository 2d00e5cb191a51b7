#pragma once
#include <string>
#include <vector>

#include "Classes/ColorSprite/PaletteRecolor.h"
#include "engine/scene/Sprite.h"

namespace qe {
class Image;
class Texture2D;
}  // namespace qe

// A sprite on a recoloured item texture. Item art is indexed-colour PNG: the palette methods
// rewrite only the palette chunk of the file's bytes (at most 768 bytes, whatever the image size)
// and let the engine decode the patched file, and every texture is kept in the texture cache under
// a key of the colours and the path, so each colour of each file is made once.
//
// The four init-with methods do not initialise the sprite: each answers a texture (from or newly
// added to the cache) for the caller to initialise the sprite with; they are virtual so that
// subclasses can call them on themselves.
class ColorSprite : public qe::Sprite {
public:
    // The file unchanged.
    static ColorSprite* createWithFile(const std::string& path);
    static ColorSprite* createWithReplacedPLTEColors(const std::string& path, const ColorList& sources,
                                                     const ColorList& targets);
    static ColorSprite* createWithHueShiftPLTEColors(const std::string& path, const qe::Color3B& colour);
    static ColorSprite* createWithReplacedPixelColors(const std::string& path, const ColorList& sources,
                                                      const ColorList& targets);
    // With the limits every item of the game uses: 250 and 5.
    static ColorSprite* createWithReplacedPLTEGrayscaleColors(const std::string& path, const qe::Color3B& colour);

    virtual qe::Texture2D* initWithReplacedPLTEColors(const std::string& path, const ColorList& sources,
                                                      const ColorList& targets);
    virtual qe::Texture2D* initWithHueShiftPLTEColors(const std::string& path, const qe::Color3B& colour);
    virtual qe::Texture2D* initWithReplacedPixelColors(const std::string& path, const ColorList& sources,
                                                       const ColorList& targets);
    virtual qe::Texture2D* initWithReplacedPLTEGrayscaleColors(const std::string& path, const qe::Color3B& colour,
                                                               float upperLimit, float lowerLimit);
    virtual std::string generateTextureID(const std::string& path, const ColorList& colours);

    static constexpr float kGrayscaleUpperLimit = 250;
    static constexpr float kGrayscaleLowerLimit = 5;

protected:
    ColorSprite() = default;

private:
    template <class MakeTexture>
    static ColorSprite* createOnTexture(MakeTexture makeTexture);
    static qe::Texture2D* addToCache(qe::Image* image, const std::string& key, const std::string& path);
    // The common path of the palette methods; `operation` names the caller in the assertion box.
    // A template, so a cache hit builds no function object.
    template <class Rewrite>
    qe::Texture2D* textureWithRewrittenPalette(const std::string& path, const ColorList& keyColours,
                                               const Rewrite& rewrite, const char* operation);
};
