#pragma once
#include <string>

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A textured rectangle: a whole texture, a rectangle of it, or a sprite frame. Its content size
// is the rectangle's (untrimmed) size in points; drawing goes through the renderer, which puts
// neighbouring sprites of one texture into one draw call.
class Sprite : public NodeRGBA {
public:
    // An empty sprite: draws nothing until it gets a texture.
    static Sprite* create();
    // Through the texture cache; null when the file is missing or not a PNG.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null when it has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // Subclasses construct through new and an init...() call, as create...() does.
    Sprite() = default;
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Keeps the texture rectangle (use setTextureRect to show another part).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Rectangle of the texture in points, origin top left; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    // Shows the frame's texture and rectangle (an animation step).
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame describing what is shown now.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null draws with the standard position-texture-colour program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return program_; }

    // The four corners in the sprite's own space (points), with their colours and texture coordinates.
    const Quad& getQuad() const { return quad_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getImageFile() const override;

protected:
    // The quad moved to world points and handed to the renderer, with the uniforms a subclass sets.
    void drawQuad(Renderer& renderer, const AffineTransform& nodeToWorld,
                  const Renderer::UniformSetter& setUniforms = {});
    void onColorChanged() override;
    void updateTextureCoords();

    Quad quad_;

private:
    void updateVertices();

    Texture2D* texture_ = nullptr;
    GLProgram* program_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    Size untrimmedSize_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace qe
