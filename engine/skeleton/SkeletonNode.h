#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Quad.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

class AnimationState;
class AnimationStateData;
class Atlas;
struct AtlasPage;
class GLProgram;
class RegionAttachment;
class Skeleton;
class SkeletonData;
class Slot;
class Texture2D;
struct TrackEntry;

// The scene-graph node of one animated skeleton. Each frame it advances its animation state,
// poses the skeleton and draws every slot's region attachment: atlas attachments as quads batched
// per atlas page, each page's batch drawn where the page's first slot falls in the draw order.
// Region attachments without an atlas page (sprite attachments) are handed to a subclass through
// the sprite hooks, drawn where their first slot falls; this class alone skips them.
class SkeletonNode : public RGBAMixin<Node> {
public:
    // Everything read with the plain atlas loader; null, with the reason in `error`, when either
    // file cannot be read or the skeleton refers to something the atlas lacks.
    static SkeletonNode* createWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale,
                                        std::string* error = nullptr);
    static SkeletonNode* createWithData(SkeletonData* data);
    ~SkeletonNode() override;

    virtual bool initWithData(SkeletonData* data);

    Skeleton* getSkeleton() const { return skeleton_.get(); }
    AnimationState* getAnimationState() const { return state_.get(); }
    AnimationStateData* getAnimationStateData() const;

    // Animation on a track (0 is the one the game uses); false / null when it does not exist.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    bool setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    // Whether the track's animation has reached its end (a looping one: gone round once); true
    // for an empty track.
    bool isAnimationComplete(int trackIndex = 0) const;
    // "" for an empty track.
    std::string getAnimationName(int trackIndex = 0) const;

    bool setSkin(const std::string& skinName);
    // An empty attachment name empties the slot.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void setFlipX(bool flip);
    void setFlipY(bool flip);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    void setDebugSlots(bool enabled) { debugSlots_ = enabled; }
    bool getDebugSlots() const { return debugSlots_; }
    void setDebugBones(bool enabled) { debugBones_ = enabled; }
    bool getDebugBones() const { return debugBones_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Null: the renderer's standard textured program.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return program_; }

    // Advances the animation state by dt × time scale and poses the skeleton.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;
    void onExit() override;

    // What the last draw did: quads from atlas pages, page batches, sprite attachments drawn.
    struct DrawStats {
        unsigned atlasQuads = 0, pageBatches = 0, sprites = 0;
    };
    const DrawStats& getLastDrawStats() const { return lastDrawStats_; }

    // The box in this node's space that the current pose's region attachments cover (what a draw
    // would fill, transparent margins of the pictures included); a zero rect at the origin when
    // no slot shows anything. Tools and tests place the figure on screen with it.
    Rect getAttachmentBounds() const;

    // The quad of a region attachment on its slot in this node's space, coloured with the
    // skeleton's colour (node colour and opacity) times the slot's, premultiplied.
    Quad computeQuad(const Slot& slot, const RegionAttachment& attachment) const;

protected:
    SkeletonNode();

    // Sprite hooks. For a sprite attachment in the draw order: answer what draws it (after giving
    // it the quad) or null to leave the slot empty this frame. The same object answered for
    // several slots is drawn once, at the first one's place, when drawSpriteAttachment is called.
    virtual Ref* prepareSpriteAttachment(const Slot& slot, const RegionAttachment& attachment, const Quad& quad);
    virtual void drawSpriteAttachment(Ref* sprite, Renderer& renderer, const AffineTransform& nodeToWorld);
    // Draws one atlas page's batch (quads in world points) from the page's texture, with the
    // node's program and blend function; a subclass may take the texels from elsewhere.
    virtual void drawPageQuads(Renderer& renderer, const Quad* quads, size_t count, Texture2D* pageTexture);
    // The textures of the atlas's pages, loaded now if they were not; missing pictures left out.
    std::vector<Texture2D*> getPageTextures();

private:
    struct Batch {
        const AtlasPage* page = nullptr;  // null: a sprite
        Ref* sprite = nullptr;
        std::vector<Quad> quads;
    };
    Texture2D* textureForPage(const AtlasPage& page);
    void drawDebug(Renderer& renderer, const AffineTransform& nodeToWorld);

    SkeletonData* data_ = nullptr;
    AnimationStateData* stateData_ = nullptr;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    float timeScale_ = 1;
    bool debugSlots_ = false, debugBones_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    GLProgram* program_ = nullptr;
    // Page textures, retained; a page whose picture failed stays null so it is reported once.
    std::unordered_map<const AtlasPage*, Texture2D*> pageTextures_;
    std::vector<Batch> batches_;  // reused every frame
    DrawStats lastDrawStats_;
};

}  // namespace qe
