#pragma once
#include <string>

#include "Classes/ColorSprite/SkeletonSpriteDelegate.h"
#include "engine/scene/Sprite.h"

namespace qe {
class Ref;
}

enum SHADER_RENDER_MODE : int {
    RENDER_MODE_REPLACE_TARGET = 0,     // texels of the target colour take the vertex colour
    RENDER_MODE_REPLACE_GRAYSCALE = 1,  // grey art shaded around the target colour
};

// A sprite tinted on the GPU (the closet's colour swatches): the grayscale palette formula or a
// colour replacement in the fragment shader, so a new colour costs no new texture.
class ColorSpriteByShader : public qe::Sprite, public SkeletonSpriteDelegate {
public:
    static ColorSpriteByShader* createWithFileWithMode(const std::string& path, SHADER_RENDER_MODE mode);
    ~ColorSpriteByShader() override;

    void setTextureQuad(const qe::Quad& quad) override;
    void renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;
    // Stores the mode, starts with a white target and builds the shader.
    virtual bool initWithMode(SHADER_RENDER_MODE mode);
    virtual void initCustomShader();
    virtual void reloadShader();
    virtual const qe::Color3B& getTargetColor() const { return targetColor_; }
    virtual void setTargetColor(const qe::Color3B& colour) { targetColor_ = colour; }
    virtual int getTextureLocation() const { return textureLocation_; }
    virtual void setTextureLocation(int location) { textureLocation_ = location; }
    virtual int getMaskLocation() const { return maskLocation_; }
    virtual void setMaskLocation(int location) { maskLocation_ = location; }
    virtual int getTargetColorLocation() const { return targetColorLocation_; }
    virtual void setTargetColorLocation(int location) { targetColorLocation_ = location; }
    virtual int getRenderModeLocation() const { return renderModeLocation_; }
    virtual void setRenderModeLocation(int location) { renderModeLocation_ = location; }

    void draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;

    SHADER_RENDER_MODE getRenderMode() const { return renderMode_; }

private:
    ColorSpriteByShader() = default;
    void comeToForeground(qe::Ref*);

    SHADER_RENDER_MODE renderMode_ = RENDER_MODE_REPLACE_TARGET;
    qe::Color3B targetColor_ = qe::Color3B::WHITE;
    // -1: not in the program, so setting it does nothing.
    int textureLocation_ = -1;
    int maskLocation_ = 0;
    int targetColorLocation_ = -1;
    int renderModeLocation_ = -1;
};
