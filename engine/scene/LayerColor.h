#pragma once
#include "engine/scene/Layer.h"

namespace qe {

// A layer filled with one colour (dimmers behind popups, curtains, backgrounds). The colour is
// drawn premultiplied by its opacity, like every texture.
class LayerColor : public LayerRGBA {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& colour);
    static LayerColor* create(const Color4B& colour, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& colour);
    virtual bool initWithColor(const Color4B& colour, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace qe
