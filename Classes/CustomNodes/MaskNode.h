#pragma once
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace qe {
class RenderTexture;
class Sprite;
}  // namespace qe

// Cuts a shape out of another node: the object is drawn into a render texture, then the mask
// sprite is drawn over it into the alpha channel only, with a blend that leaves
// alpha x (1 - mask alpha). The object stays where the mask is transparent and is cut away where
// the mask is opaque. The node shows the render texture.
class MaskNode : public qe::Node {
public:
    static MaskNode* createMaskForObject(qe::Node* object, qe::Sprite* mask, bool fullScreen);
    ~MaskNode() override;

    // Renders once; false, with the assertion box, without an object or a mask.
    bool initWithObject(qe::Node* object, qe::Sprite* mask, bool fullScreen);

    // Makes the render texture (the window's size with the full-screen flag, else the mask's)
    // and places everything for the mask step.
    void setup();
    void mask() { maskWithoutClear(); }
    void maskWithClear(float r, float g, float b, float a);
    void maskWithoutClear();
    // The mask step alone, over what the render texture holds.
    void reDrawMask();

    void setMask(qe::Sprite* mask);
    void setObject(qe::Node* object);
    void setMasked(qe::RenderTexture* renderTexture);
    qe::RenderTexture* getMasked() const { return renderTexture_; }
    qe::Sprite* maskSprite() const { return mask_; }
    qe::Node* getObject() const { return object_; }

private:
    MaskNode() = default;
    void render(bool clear, const qe::Color4F& clearColour, bool drawObject);
    void drawMaskStep();
    void comeToForeground(qe::Ref*);

    qe::Sprite* mask_ = nullptr;
    qe::Node* object_ = nullptr;
    qe::RenderTexture* renderTexture_ = nullptr;
    bool fullScreen_ = false;
    qe::Vec2 objectPosition_;
    qe::Vec2 maskPosition_;
};
