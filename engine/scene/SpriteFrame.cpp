/*
 * Builds autoreleased frames that retain their texture, with both shorter forms ending in the full
 * createWithTexture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace qe {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed frame: not rotated, default offset, and an original size equal to the
    // rectangle's.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    // Without a texture there is no frame; create() relies on this when the file does not load.
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    assignRetained(frame->texture_, texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance().addImage(filename), rect);
}

SpriteFrame::~SpriteFrame() { releaseAndNull(texture_); }

}  // namespace qe
