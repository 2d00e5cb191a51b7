/*
 * Plays animations on a skeleton and draws its region attachments as one scene node. initWithData
 * builds the skeleton and its animation state from shared data. While the node is in the scene,
 * update advances the state, applies it to the skeleton and recomputes the bone transforms. draw
 * turns the attachments into quads from those transforms, gathers them by atlas page and only then
 * maps them into the world. Page textures are loaded on first use and stay retained until the node
 * is destroyed.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace qe {

namespace {

// Adding 0.5 rounds to nearest, as the cast cuts the fraction off: 0.5 gives 128. A full 1 gives
// 255.5, which the clamp brings back to 255.
uint8_t toByte(float unit) { return uint8_t(std::clamp(unit * 255 + 0.5f, 0.f, 255.f)); }

// Changes the quad in place, so it may be run only once on each quad.
void transformQuad(Quad& quad, const AffineTransform& transform) {
    for (V2F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        Vec2 p = transform.apply(Vec2(vertex->x, vertex->y));
        vertex->x = p.x;
        vertex->y = p.y;
    }
}

V2F_C4B_T2F debugVertex(const AffineTransform& nodeToWorld, float x, float y, const Color4B& colour) {
    V2F_C4B_T2F vertex;
    Vec2 p = nodeToWorld.apply(Vec2(x, y));
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.color = colour;
    return vertex;
}

}  // namespace

SkeletonNode* SkeletonNode::createWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale,
                                           std::string* error) {
    Atlas* atlas = Atlas::createWithFile(atlasPath, error);
    if (!atlas) return nullptr;
    // The reader lives only for this call. The data it returns keeps the atlas retained for
    // itself.
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    SkeletonData* data = reader.readSkeletonDataFile(skeletonPath);
    if (!data) {
        if (error) *error = reader.getError();
        return nullptr;
    }
    return createWithData(data);
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    auto* node = new SkeletonNode();
    if (!node->initWithData(data)) {
        // Deleted directly, because the node has not been given to the pool yet.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonNode::SkeletonNode() = default;

SkeletonNode::~SkeletonNode() {
    // Gives back the references taken in textureForPage. Pages whose texture failed to load have a
    // null entry.
    for (auto& entry : pageTextures_)
        if (entry.second) entry.second->release();
    // The state and the skeleton were built from stateData_ and data_, so they go before those are
    // released.
    state_.reset();
    skeleton_.reset();
    releaseAndNull(stateData_);
    releaseAndNull(data_);
    releaseAndNull(program_);
}

// Needs non-null data. Until this has succeeded the node has no skeleton, which is why the other
// methods test for one.
bool SkeletonNode::initWithData(SkeletonData* data) {
    if (!data || !Node::init()) return false;
    assignRetained(data_, data);
    assignRetained(stateData_, AnimationStateData::create(data));
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(stateData_);
    // Places the bones in the setup pose, so that drawing and bounds work before the first update.
    skeleton_->updateWorldTransform();
    return true;
}

AnimationStateData* SkeletonNode::getAnimationStateData() const { return stateData_; }

TrackEntry* SkeletonNode::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return state_ ? state_->setAnimation(trackIndex, name, loop) : nullptr;
}

bool SkeletonNode::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    return stateData_ && stateData_->setMix(fromAnimation, toAnimation, duration);
}

bool SkeletonNode::isAnimationComplete(int trackIndex) const {
    const TrackEntry* entry = state_ ? state_->getCurrent(trackIndex) : nullptr;
    // A track with nothing playing counts as complete, so a caller waiting for the end does not
    // wait forever.
    return !entry || entry->isComplete();
}

std::string SkeletonNode::getAnimationName(int trackIndex) const {
    const TrackEntry* entry = state_ ? state_->getCurrent(trackIndex) : nullptr;
    return entry ? entry->animation->getName() : std::string();
}

bool SkeletonNode::setSkin(const std::string& skinName) { return skeleton_ && skeleton_->setSkin(skinName); }

bool SkeletonNode::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return skeleton_ && skeleton_->setAttachment(slotName, attachmentName);
}

void SkeletonNode::setFlipX(bool flip) {
    if (!skeleton_) return;
    skeleton_->setFlipX(flip);
    // Recomputed at once, so the flip shows in drawing and bounds even if no update follows, as
    // when the node is not in a scene.
    skeleton_->updateWorldTransform();
}

void SkeletonNode::setFlipY(bool flip) {
    if (!skeleton_) return;
    skeleton_->setFlipY(flip);
    skeleton_->updateWorldTransform();
}

void SkeletonNode::setShaderProgram(GLProgram* program) { assignRetained(program_, program); }

void SkeletonNode::update(float dt) {
    if (!state_) return;
    // The three steps depend on each other: the state moves on in time, then poses the bones and
    // slots, and the world transforms are worked out from that pose. timeScale_ slows or speeds up
    // this node alone.
    state_->update(dt * timeScale_);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonNode::onEnter() {
    RGBAMixin<Node>::onEnter();
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    // Unscheduling also lets go of the scheduler's reference, so a node taken out of the scene
    // is freed with its last owner.
    unscheduleUpdate();
    RGBAMixin<Node>::onExit();
}

// Builds the quad in the node's own space; draw applies the node's transform later. It relies on
// skeleton_->color, which draw sets just before, already multiplied by the node's opacity.
Quad SkeletonNode::computeQuad(const Slot& slot, const RegionAttachment& attachment) const {
    float vertices[8];
    attachment.computeWorldVertices(slot.getBone(), vertices);
    const float* uvs = attachment.getUVs();
    const Color4F& node = skeleton_->color;
    const Color4F& own = slot.color;
    // Premultiplied, as the textures are: the slot's alpha scales its colour too.
    float alpha = node.a * own.a;
    // With a white node at full opacity and a white slot at alpha 0.5, each channel is 1 * 1 * 0.5
    // and becomes 128, the same as the alpha.
    Color4B colour(toByte(node.r * own.r * own.a), toByte(node.g * own.g * own.a), toByte(node.b * own.b * own.a),
                   toByte(alpha));
    Quad quad;
    // Each index points at the x of a corner, with its y one further on; positions and texture
    // coordinates share this layout.
    auto corner = [&](V2F_C4B_T2F& vertex, int index) {
        vertex.x = vertices[index];
        vertex.y = vertices[index + 1];
        vertex.u = uvs[index];
        vertex.v = uvs[index + 1];
        vertex.color = colour;
    };
    corner(quad.bl, RegionAttachment::BottomLeftX);
    corner(quad.tl, RegionAttachment::TopLeftX);
    corner(quad.tr, RegionAttachment::TopRightX);
    corner(quad.br, RegionAttachment::BottomRightX);
    return quad;
}

// Measured in the node's own space, from the pose last computed. With no region attachment to
// measure, the result is a rectangle of zeros.
Rect SkeletonNode::getAttachmentBounds() const {
    if (!skeleton_) return Rect();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const Slot* slot : skeleton_->getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() != AttachmentType::Region) continue;
        float v[8];
        static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->getBone(), v);
        for (int i = 0; i < 8; i += 2) {
            // The first corner sets all four limits. Starting from 0 instead would always pull the
            // origin into the bounds.
            if (!any) {
                minX = maxX = v[i];
                minY = maxY = v[i + 1];
                any = true;
            }
            minX = std::min(minX, v[i]);
            maxX = std::max(maxX, v[i]);
            minY = std::min(minY, v[i + 1]);
            maxY = std::max(maxY, v[i + 1]);
        }
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// This base version supplies no sprite, so draw skips region attachments that have no atlas page
// unless a subclass overrides it.
Ref* SkeletonNode::prepareSpriteAttachment(const Slot&, const RegionAttachment&, const Quad&) { return nullptr; }

void SkeletonNode::drawSpriteAttachment(Ref*, Renderer&, const AffineTransform&) {}

void SkeletonNode::drawPageQuads(Renderer& renderer, const Quad* quads, size_t count, Texture2D* pageTexture) {
    renderer.drawQuads(quads, count, pageTexture, program_, blendFunc_);
}

// Loads the pages that have not been used yet. Pages that fail to load are left out, so the list
// can be shorter than the atlas's.
std::vector<Texture2D*> SkeletonNode::getPageTextures() {
    std::vector<Texture2D*> textures;
    if (Atlas* atlas = data_ ? data_->getAtlas() : nullptr)
        for (const auto& page : atlas->getPages())
            if (Texture2D* texture = textureForPage(*page)) textures.push_back(texture);
    return textures;
}

// Pages are told apart by address, which holds because the atlas that owns them is kept by data_.
Texture2D* SkeletonNode::textureForPage(const AtlasPage& page) {
    auto it = pageTextures_.find(&page);
    // A null entry is a hit as well, so a page that could not be loaded is not tried again in
    // every frame.
    if (it != pageTextures_.end()) return it->second;
    Atlas* atlas = data_->getAtlas();
    std::string path = atlas ? atlas->getPagePath(page) : page.name;
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.textureForKey(path);
    if (!texture) texture = cache.addImage(path);
    // Reported once; the page's slots stay empty from then on.
    QE_ASSERT(texture, "SkeletonNode: the atlas page \"%s\" cannot be loaded", path.c_str());
    // Keeps the texture alive even if the cache lets it go; the destructor releases it.
    if (texture) texture->retain();
    pageTextures_[&page] = texture;
    return texture;
}

// Works in two passes: the first sorts the quads and sprites into batches, the second draws them.
// batches_ is reused from frame to frame to spare allocations, and only its first "used" entries
// belong to this frame.
void SkeletonNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!skeleton_) return;
    // The node's colour scaled by its opacity, and the opacity, as the skeleton's colour.
    const Color3B& colour = getDisplayedColor();
    int opacity = getDisplayedOpacity();
    // The products are whole numbers: red 200 at opacity 128 gives 25600 / 255 = 100, then 100 /
    // 255, about 0.392.
    skeleton_->color = Color4F(float(colour.r * opacity / 255) / 255, float(colour.g * opacity / 255) / 255,
                               float(colour.b * opacity / 255) / 255, opacity / 255.f);

    // Batches in order of first appearance: every quad of a page joins the batch opened by the
    // page's first slot; each sprite is drawn once, where it first appears.
    size_t used = 0;
    DrawStats stats;
    for (const Slot* slot : skeleton_->getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() != AttachmentType::Region) continue;
        const auto& region = static_cast<const RegionAttachment&>(*attachment);
        Quad quad = computeQuad(*slot, region);
        if (const AtlasPage* page = region.getPage()) {
            // Slots on pages P, Q, P make two batches, P with two quads and then Q with one, so
            // the third slot is drawn before the second. Sprite batches have a null page and never
            // match.
            auto batch = std::find_if(batches_.begin(), batches_.begin() + used,
                                      [page](const Batch& b) { return b.page == page; });
            if (batch == batches_.begin() + used) {
                if (used == batches_.size()) batches_.emplace_back();
                // Looked up afresh, since emplace_back may have moved the batches and made the old
                // iterator invalid.
                batch = batches_.begin() + used++;
                batch->page = page;
                // The entry may have held a sprite in an earlier frame; if that stayed, the second
                // pass would draw the sprite instead of the quads.
                batch->sprite = nullptr;
                batch->quads.clear();
            }
            batch->quads.push_back(quad);
            continue;
        }
        Ref* sprite = prepareSpriteAttachment(*slot, region, quad);
        if (!sprite) continue;
        // Several slots may share one sprite, which must then be drawn only once.
        bool listed = std::any_of(batches_.begin(), batches_.begin() + used,
                                  [sprite](const Batch& b) { return b.sprite == sprite; });
        if (listed) continue;
        if (used == batches_.size()) batches_.emplace_back();
        Batch& batch = batches_[used++];
        batch.page = nullptr;
        batch.sprite = sprite;
        batch.quads.clear();
    }

    for (size_t i = 0; i < used; ++i) {
        Batch& batch = batches_[i];
        if (batch.sprite) {
            drawSpriteAttachment(batch.sprite, renderer, nodeToWorld);
            ++stats.sprites;
            continue;
        }
        Texture2D* texture = textureForPage(*batch.page);
        // A page without a texture is skipped and not counted in the statistics.
        if (!texture) continue;
        // The quads can be changed in place, as they are rebuilt in every frame.
        for (Quad& quad : batch.quads) transformQuad(quad, nodeToWorld);
        drawPageQuads(renderer, batch.quads.data(), batch.quads.size(), texture);
        stats.atlasQuads += unsigned(batch.quads.size());
        ++stats.pageBatches;
    }
    lastDrawStats_ = stats;
    if (debugSlots_ || debugBones_) drawDebug(renderer, nodeToWorld);
}

void SkeletonNode::drawDebug(Renderer& renderer, const AffineTransform& nodeToWorld) {
    std::vector<V2F_C4B_T2F> lines;
    if (debugSlots_) {
        const Color4B blue(0, 0, 255, 255);
        for (const Slot* slot : skeleton_->getDrawOrder()) {
            const Attachment* attachment = slot->getAttachment();
            if (!attachment || attachment->getType() != AttachmentType::Region) continue;
            float v[8];
            static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->getBone(), v);
            for (int corner = 0; corner < 4; ++corner) {
                // Wraps around to close the outline: 0-1, 1-2, 2-3, 3-0, which makes eight
                // vertices for each attachment.
                int next = (corner + 1) % 4;
                lines.push_back(debugVertex(nodeToWorld, v[corner * 2], v[corner * 2 + 1], blue));
                lines.push_back(debugVertex(nodeToWorld, v[next * 2], v[next * 2 + 1], blue));
            }
        }
        renderer.drawLines(lines.data(), lines.size(), 1);
    }
    if (debugBones_) {
        const Color4B red(255, 0, 0, 255);
        // Removes the blue outlines, which have already been drawn and would otherwise be drawn
        // again with the bones.
        lines.clear();
        for (const Bone& bone : skeleton_->getBones()) {
            float length = bone.getData().length;
            lines.push_back(debugVertex(nodeToWorld, bone.worldX, bone.worldY, red));
            // The tip lies along the bone's own x axis, whose world direction is (a, c): with a =
            // 1, c = 0 and a length of 10 it is 10 to the right of the origin.
            lines.push_back(
                debugVertex(nodeToWorld, bone.worldX + bone.a * length, bone.worldY + bone.c * length, red));
        }
        renderer.drawLines(lines.data(), lines.size(), 2);
        // Origins as 4-point squares: the root blue, the others green.
        std::vector<Quad> points;
        for (const Bone& bone : skeleton_->getBones()) {
            // The list is empty only for the first bone, which gets the blue colour.
            Color4B colour = points.empty() ? Color4B(0, 0, 255, 255) : Color4B(0, 255, 0, 255);
            Vec2 centre = nodeToWorld.apply(Vec2(bone.worldX, bone.worldY));
            Quad quad;
            // The offsets are added after the node's transform, so the squares keep their size
            // however the node is scaled.
            auto corner = [&](V2F_C4B_T2F& vertex, float dx, float dy) {
                vertex.x = centre.x + dx;
                vertex.y = centre.y + dy;
                vertex.color = colour;
            };
            corner(quad.tl, -2, 2);
            corner(quad.bl, -2, -2);
            corner(quad.tr, 2, 2);
            corner(quad.br, 2, -2);
            points.push_back(quad);
        }
        renderer.drawQuads(points.data(), points.size(), nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }
}

}  // namespace qe
