#pragma once
#include <string>

#include "engine/render/Quad.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

class SpriteFrame;
class Texture2D;

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so a small panel image fills any content size. The source rectangle is a
// part of the texture (points, origin top left; empty for the whole texture) and the cap insets
// are the centre slice inside it (points, origin at the source rectangle's top left; empty for
// its middle third). A content size smaller than the corners shrinks them evenly.
class Scale9Sprite : public NodeRGBA {
public:
    static Scale9Sprite* create(const std::string& filename, const Rect& rect = Rect(), const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    const Size& getOriginalSize() const { return rect_.size; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string getImageFile() const override;

protected:
    void onColorChanged() override;

private:
    Scale9Sprite() = default;
    void layout();

    Texture2D* texture_ = nullptr;
    Rect rect_;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Quad quads_[9];
};

}  // namespace qe
