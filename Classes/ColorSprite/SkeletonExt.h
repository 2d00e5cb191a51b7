#pragma once
#include <memory>
#include <set>
#include <string>

#include "Classes/ColorSprite/SpriteAtlas.h"
#include "engine/skeleton/SkeletonNode.h"

namespace qe {
class Dictionary;
class SkeletonData;
}  // namespace qe

class SkeletonSpriteDelegate;

// The avatar's skeleton node. Attachments the atlas has are drawn from it; the others (clothes,
// hair, make-up: separate pictures recoloured one by one) are sprite attachments, each drawn as a
// sprite loaded from `spriteFilePathPrefix` + attachment name + ".png" and stretched onto the quad
// the skeleton computes for it. Scales are given and answered in design terms: the skeleton is
// read at the content scale, so the node's own scale is divided by it.
class SkeletonExt : public qe::SkeletonNode {
public:
    static SkeletonExt* createWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    // The skeleton data read with the avatar's attachment loader, or null after an assertion.
    static qe::SkeletonData* createSkeletonData(const std::string& skeletonPath, const std::string& atlasPath,
                                                float scale);
    ~SkeletonExt() override;

    // Poses the skeleton once so that it is right before its first frame.
    bool init() override;
    virtual const std::string& getSpriteFilePathPrefix() const { return spriteFilePathPrefix_; }
    virtual void setSpriteFilePathPrefix(const std::string& prefix) { spriteFilePathPrefix_ = prefix; }
    // The sprite drawn for a sprite attachment, made on first use; null (after an assertion,
    // shown once per picture) when its picture cannot be loaded.
    virtual SkeletonSpriteDelegate* getSpriteByAttachmentName(const std::string& name);

    // An empty attachment name empties the slot.
    void setAttachmentByName(const std::string& slotName, const std::string& attachmentName);
    void unsetAttachmentByName(const std::string& slotName);
    bool isAnimationComplete() const { return qe::SkeletonNode::isAnimationComplete(0); }
    std::string getAnimationName() const { return qe::SkeletonNode::getAnimationName(0); }

    qe::Dictionary* getSpriteDict() const { return spriteDict_; }
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    void update(float dt) override;
    // Packs the sprite attachments' pictures together when they changed, or takes the packing of
    // another skeleton showing the same ones (see SpriteAtlas), then draws as the skeleton node does.
    void draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;
    // The atlas the sprite attachments are drawn from (for tests and benchmarks); null before the
    // first draw.
    const SpriteAtlas* getSpriteAtlas() const { return spriteAtlas_.get(); }
    void setScale(float scale) override;
    float getScale() const;
    float getScaleX() const;
    float getScaleY() const;

protected:
    SkeletonExt();
    bool initWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale);
    qe::Ref* prepareSpriteAttachment(const qe::Slot& slot, const qe::RegionAttachment& attachment,
                                     const qe::Quad& quad) override;
    void drawSpriteAttachment(qe::Ref* sprite, qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) override;
    // From the packed texture when the page is in it.
    void drawPageQuads(qe::Renderer& renderer, const qe::Quad* quads, size_t count,
                       qe::Texture2D* pageTexture) override;
    // Reports a picture that cannot be loaded, once per name: the lookup is retried every frame.
    void reportMissingPicture(const std::string& name);

    qe::Dictionary* spriteDict_ = nullptr;

private:
    std::string spriteFilePathPrefix_;
    bool paused_ = false;
    std::set<std::string> reportedMissing_;
    std::shared_ptr<const SpriteAtlas> spriteAtlas_;
};
