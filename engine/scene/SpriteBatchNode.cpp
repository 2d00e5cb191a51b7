/*
 * Keeps the two conditions the renderer needs to merge the children's quads: one texture and one
 * blend function. addChild checks the texture and hands over the blend, and setBlendFunc passes a
 * later change on to the sprites already added. The batch retains its texture from init until
 * destruction.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Assert.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace qe {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename) {
    return createWithTexture(TextureCache::getInstance().addImage(filename));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode() { releaseAndNull(texture_); }

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    // Null fails here, so createWithTexture deletes the batch and returns null.
    if (!texture) return false;
    assignRetained(texture_, texture);
    return true;
}

void SpriteBatchNode::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    // The unchecked cast relies on addChild letting in nothing but sprites.
    for (Ref* child : *children_) static_cast<Sprite*>(child)->setBlendFunc(blend);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = as<Sprite>(child);
    if (!QE_ASSERT(sprite && sprite->getTexture() == texture_,
                   "SpriteBatchNode::addChild: only sprites of the batch's own texture belong in it; ignored"))
        return;
    sprite->setBlendFunc(blend_);
    Node::addChild(child, zOrder, tag);
}

std::string SpriteBatchNode::getImageFile() const { return texture_ ? texture_->getPath() : std::string(); }

}  // namespace qe
