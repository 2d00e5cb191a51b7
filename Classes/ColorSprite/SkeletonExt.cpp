#include "Classes/ColorSprite/SkeletonExt.h"

#include <algorithm>
#include <cmath>

#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/ColorSprite/CustomAttachmentLoader.h"
#include "Classes/ColorSprite/SpriteQuad.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SoftAssert.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

uint8_t scaleChannel(uint8_t value, uint8_t by) { return uint8_t(value * by / 255); }

constexpr int kMaxPackedPageTexels = 256 * 256;

float contentScale() { return qe::Director::getInstance()->getContentScaleFactor(); }

// The sprite as a plain picture: drawing it is one quad of its texture with the default program,
// which a quad of the atlas can stand for. Underlaid or shader-tinted sprites draw more than that.
qe::Sprite* packableSprite(qe::Ref* object) {
    auto* sprite = qe::as<qe::Sprite>(object);
    if (!sprite || !sprite->getTexture() || sprite->getShaderProgram()) return nullptr;
    if (auto* coloured = qe::as<ColorSpriteExt>(object); coloured && coloured->getUnderlaySprite()) return nullptr;
    return sprite;
}

// The part of a quad that shows the kept part of its picture, with texture coordinates in the
// atlas. The quad maps its picture affinely (a skeleton's quad is a parallelogram), so the kept
// part's corners are the quad's bilinear blend at the kept box's corners; a quad showing only a
// region of its picture (an atlas page's) keeps the part of the box inside that region, and one
// that shows nothing kept becomes a quad of no area. False for a quad whose texture coordinates do
// not run along its sides (it is then drawn as it is).
bool keptPartOfQuad(const qe::Quad& quad, const SpriteAtlas::Placement& placed, qe::Quad& out) {
    const float left = quad.tl.u, right = quad.tr.u, top = quad.tl.v, bottom = quad.bl.v;
    if (quad.bl.u != left || quad.br.u != right || quad.tr.v != top || quad.br.v != bottom || left == right ||
        top == bottom)
        return false;
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    auto corner = [&](float u, float v) {
        const float s = (u - left) / (right - left), t = (v - top) / (bottom - top);
        qe::V2F_C4B_T2F vertex;
        vertex.x = mix(mix(quad.tl.x, quad.tr.x, s), mix(quad.bl.x, quad.br.x, s), t);
        vertex.y = mix(mix(quad.tl.y, quad.tr.y, s), mix(quad.bl.y, quad.br.y, s), t);
        auto channel = [&](uint8_t tl, uint8_t tr, uint8_t bl, uint8_t br) {
            return uint8_t(std::lround(mix(mix(tl, tr, s), mix(bl, br, s), t)));
        };
        vertex.color = qe::Color4B(channel(quad.tl.color.r, quad.tr.color.r, quad.bl.color.r, quad.br.color.r),
                                   channel(quad.tl.color.g, quad.tr.color.g, quad.bl.color.g, quad.br.color.g),
                                   channel(quad.tl.color.b, quad.tr.color.b, quad.bl.color.b, quad.br.color.b),
                                   channel(quad.tl.color.a, quad.tr.color.a, quad.bl.color.a, quad.br.color.a));
        vertex.u =
            placed.atlas.origin.x + (u - placed.kept.origin.x) / placed.kept.size.width * placed.atlas.size.width;
        vertex.v =
            placed.atlas.origin.y + (v - placed.kept.origin.y) / placed.kept.size.height * placed.atlas.size.height;
        return vertex;
    };
    // The kept box within the quad's texture coordinates, in the quad's own direction of u and v.
    const float u0 = std::max(placed.kept.getMinX(), std::min(left, right));
    const float u1 = std::max(u0, std::min(placed.kept.getMaxX(), std::max(left, right)));
    const float v0 = std::max(placed.kept.getMinY(), std::min(top, bottom));
    const float v1 = std::max(v0, std::min(placed.kept.getMaxY(), std::max(top, bottom)));
    const bool uRising = right > left, vRising = bottom > top;
    out.tl = corner(uRising ? u0 : u1, vRising ? v0 : v1);
    out.tr = corner(uRising ? u1 : u0, vRising ? v0 : v1);
    out.bl = corner(uRising ? u0 : u1, vRising ? v1 : v0);
    out.br = corner(uRising ? u1 : u0, vRising ? v1 : v0);
    return true;
}

}  // namespace

SkeletonExt* SkeletonExt::createWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale) {
    auto* node = new SkeletonExt();
    if (!node->initWithFile(skeletonPath, atlasPath, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

qe::SkeletonData* SkeletonExt::createSkeletonData(const std::string& skeletonPath, const std::string& atlasPath,
                                                  float scale) {
    qe::Atlas* atlas = qe::Atlas::createWithFile(atlasPath);
    if (!QE_SOFT_ASSERT(atlas)) return nullptr;
    std::unique_ptr<CustomAttachmentLoader> loader = CustomAttachmentLoader_create(atlas);
    qe::SkeletonJson reader(*loader);
    reader.setScale(scale);
    qe::SkeletonData* data = reader.readSkeletonDataFile(skeletonPath);
    if (!QE_SOFT_ASSERT(data)) return nullptr;
    return data;
}

SkeletonExt::SkeletonExt() {
    spriteDict_ = qe::Dictionary::create();
    spriteDict_->retain();
}

SkeletonExt::~SkeletonExt() { qe::releaseAndNull(spriteDict_); }

bool SkeletonExt::initWithFile(const std::string& skeletonPath, const std::string& atlasPath, float scale) {
    qe::SkeletonData* data = createSkeletonData(skeletonPath, atlasPath, scale);
    return data && initWithData(data) && init();
}

bool SkeletonExt::init() {
    setScale(1);
    update(0);
    return true;
}

void SkeletonExt::setAttachmentByName(const std::string& slotName, const std::string& attachmentName) {
    setAttachment(slotName, attachmentName);
}

void SkeletonExt::unsetAttachmentByName(const std::string& slotName) { setAttachment(slotName, ""); }

void SkeletonExt::update(float dt) {
    if (paused_) return;
    qe::SkeletonNode::update(dt);
}

// setScale keeps the node's own scale in skeleton units (the skeleton is read at the content
// scale), while getScale answers in design terms, so setScale then getScale gives back the value.
void SkeletonExt::setScale(float scale) { qe::SkeletonNode::setScale(scale / contentScale()); }

float SkeletonExt::getScale() const { return qe::SkeletonNode::getScale() * contentScale(); }

float SkeletonExt::getScaleX() const { return qe::SkeletonNode::getScaleX() * contentScale(); }

float SkeletonExt::getScaleY() const { return qe::SkeletonNode::getScaleY() * contentScale(); }

void SkeletonExt::reportMissingPicture(const std::string& name) {
    // The lookup is repeated every frame the slot is drawn; one box per picture is enough.
    if (reportedMissing_.insert(name).second) QE_SOFT_ASSERT_FAILED();
}

SkeletonSpriteDelegate* SkeletonExt::getSpriteByAttachmentName(const std::string& name) {
    if (auto* sprite = qe::as<SpriteQuad>(spriteDict_->objectForKey(name))) return sprite;
    SpriteQuad* sprite = SpriteQuad::create(spriteFilePathPrefix_ + name + ".png");
    if (!sprite) {
        reportMissingPicture(name);
        return nullptr;
    }
    spriteDict_->setObject(sprite, name);
    return sprite;
}

qe::Ref* SkeletonExt::prepareSpriteAttachment(const qe::Slot&, const qe::RegionAttachment& attachment,
                                              const qe::Quad& quad) {
    SkeletonSpriteDelegate* delegate = getSpriteByAttachmentName(attachment.getName());
    auto* sprite = dynamic_cast<qe::Sprite*>(delegate);
    if (!sprite) return nullptr;
    // The sprite's own colour and opacity tint the quad the skeleton coloured.
    const qe::Color3B& colour = sprite->getDisplayedColor();
    uint8_t opacity = sprite->getDisplayedOpacity();
    qe::Quad tinted = quad;
    for (qe::V2F_C4B_T2F* vertex : {&tinted.tl, &tinted.bl, &tinted.tr, &tinted.br}) {
        vertex->color = qe::Color4B(scaleChannel(vertex->color.r, colour.r), scaleChannel(vertex->color.g, colour.g),
                                    scaleChannel(vertex->color.b, colour.b), scaleChannel(vertex->color.a, opacity));
    }
    delegate->setTextureQuad(tinted);
    return sprite;
}

void SkeletonExt::draw(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) {
    // Small atlas pages (the girl's shadow) join the sprites' pictures when they draw as plain
    // pictures do, so that the whole figure, and figures wearing the same, go out in one call. A
    // big page (a boyfriend's 1,024 × 600) is a batch of its own already; a copy would only double it.
    std::vector<qe::Texture2D*> textures;
    if (!getShaderProgram() && getBlendFunc() == qe::BlendFunc::ALPHA_PREMULTIPLIED)
        for (qe::Texture2D* page : getPageTextures())
            if (page->getPixelsWide() * page->getPixelsHigh() <= kMaxPackedPageTexels) textures.push_back(page);
    for (const auto& entry : *spriteDict_)
        if (qe::Sprite* sprite = packableSprite(entry.object)) textures.push_back(sprite->getTexture());
    if (!spriteAtlas_ || !spriteAtlas_->holds(textures)) spriteAtlas_ = SpriteAtlas::shared(textures, renderer);
    qe::SkeletonNode::draw(renderer, nodeToWorld);
}

void SkeletonExt::drawPageQuads(qe::Renderer& renderer, const qe::Quad* quads, size_t count,
                                qe::Texture2D* pageTexture) {
    SpriteAtlas::Placement placed;
    if (getShaderProgram() || getBlendFunc() != qe::BlendFunc::ALPHA_PREMULTIPLIED || !spriteAtlas_ ||
        !spriteAtlas_->find(pageTexture, placed)) {
        qe::SkeletonNode::drawPageQuads(renderer, quads, count, pageTexture);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        qe::Quad packed;
        if (keptPartOfQuad(quads[i], placed, packed))
            renderer.drawQuads(&packed, 1, spriteAtlas_->getTexture(), nullptr, getBlendFunc());
        else
            renderer.drawQuads(&quads[i], 1, pageTexture, nullptr, getBlendFunc());
    }
}

void SkeletonExt::drawSpriteAttachment(qe::Ref* sprite, qe::Renderer& renderer,
                                       const qe::AffineTransform& nodeToWorld) {
    SpriteAtlas::Placement placed;
    qe::Sprite* plain = packableSprite(sprite);
    qe::Quad packed;
    if (plain && spriteAtlas_ && spriteAtlas_->find(plain->getTexture(), placed) &&
        keptPartOfQuad(qe::transformedQuad(plain->getQuad(), nodeToWorld), placed, packed)) {
        renderer.drawQuads(&packed, 1, spriteAtlas_->getTexture(), nullptr, plain->getBlendFunc());
        return;
    }
    if (auto* delegate = dynamic_cast<SkeletonSpriteDelegate*>(sprite))
        delegate->renderOnSkeleton(renderer, nodeToWorld);
}
