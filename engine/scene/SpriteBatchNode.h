#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace qe {

class Texture2D;

// A parent for many sprites of one texture. The renderer already puts consecutive quads of one
// texture, program and blend into one draw call; this node guarantees that its children qualify
// (same texture, the batch's blend function) so the whole batch costs one call.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& filename);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    ~SpriteBatchNode() override;

    bool initWithTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Applies to every sprite of the batch, present and future.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }

    // Only sprites on the batch's texture are taken; anything else is refused with an assertion.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    std::string getImageFile() const override;

private:
    SpriteBatchNode() = default;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace qe
