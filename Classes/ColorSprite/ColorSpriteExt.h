#pragma once
#include <string>

#include "Classes/ColorSprite/ColorMode.h"
#include "Classes/ColorSprite/ColorSprite.h"
#include "Classes/ColorSprite/SkeletonSpriteDelegate.h"

namespace qe {
class GLProgram;
class Ref;
}  // namespace qe

// The recoloured item sprite: picks the recolouring method by colour mode, maps up to three item
// colours onto the key colours of the art (pure green, blue and red, in that order) and may draw
// an uncoloured underlay image below itself, which shows where the recoloured art is transparent.
class ColorSpriteExt : public ColorSprite, public SkeletonSpriteDelegate {
public:
    static constexpr size_t kMaxColours = 3;

    // With an underlay (a missing file only means none) and the underlay blend shader, rebuilt
    // whenever the application returns to the foreground. Null for more than three colours or a
    // texture that cannot be made.
    static ColorSpriteExt* createWithFileAndColor(const std::string& path, const std::string& underlayPath,
                                                  const ColorList& colours, COLOR_MODE mode);
    // No underlay, the engine's default sprite program.
    static ColorSpriteExt* createWithFileAndColor(const std::string& path, const ColorList& colours, COLOR_MODE mode);
    ~ColorSpriteExt() override;

    // Recolours in place: drops the current texture from the cache and makes the new one with
    // the same method and key colours. Expects as many colours as at creation.
    void changeColor(const ColorList& colours);

    void setTextureQuad(const qe::Quad& quad) override;
    void renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;
    virtual void initCustomShader();
    virtual void reloadShader();
    virtual int getTextureLocation() const { return textureLocation_; }
    virtual void setTextureLocation(int location) { textureLocation_ = location; }
    virtual int getMaskLocation() const { return maskLocation_; }
    virtual void setMaskLocation(int location) { maskLocation_ = location; }

    void draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;

    COLOR_MODE getColorMode() const { return colorMode_; }
    const ColorList& getSourceColors() const { return sourceColors_; }
    const ColorList& getTargetColors() const { return targetColors_; }
    const std::string& getFilePath() const { return filePath_; }
    qe::Sprite* getUnderlaySprite() const { return underlaySprite_; }

private:
    ColorSpriteExt() = default;
    static ColorSpriteExt* create(const std::string& path, const std::string* underlayPath, const ColorList& colours,
                                  COLOR_MODE mode);
    qe::Texture2D* makeTexture();
    void comeToForeground(qe::Ref*);

    COLOR_MODE colorMode_ = GRAYSCALE_PLTE;
    ColorList sourceColors_;
    ColorList targetColors_;
    std::string filePath_;
    qe::Texture2D* underlayTexture_ = nullptr;
    qe::Sprite* underlaySprite_ = nullptr;
    int textureLocation_ = -1;
    int maskLocation_ = -1;
};
