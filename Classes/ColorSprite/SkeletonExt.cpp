#include "Classes/ColorSprite/SkeletonExt.h"

#include "Classes/ColorSprite/ColorSpriteExt.h"
#include "Classes/ColorSprite/CustomAttachmentLoader.h"
#include "Classes/ColorSprite/SpriteQuad.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SoftAssert.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

uint8_t scaleChannel(uint8_t value, uint8_t by) { return uint8_t(value * by / 255); }

float contentScale() { return qe::Director::getInstance()->getContentScaleFactor(); }

// The sprite as a plain picture: drawing it is one quad of its texture with the default program,
// which a quad of the atlas can stand for. Underlaid or shader-tinted sprites draw more than that.
qe::Sprite* packableSprite(qe::Ref* object) {
    auto* sprite = qe::as<qe::Sprite>(object);
    if (!sprite || !sprite->getTexture() || sprite->getShaderProgram()) return nullptr;
    if (auto* coloured = qe::as<ColorSpriteExt>(object); coloured && coloured->getUnderlaySprite()) return nullptr;
    return sprite;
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
    std::vector<qe::Texture2D*> textures;
    for (const auto& entry : *spriteDict_)
        if (qe::Sprite* sprite = packableSprite(entry.object)) textures.push_back(sprite->getTexture());
    if (!spriteAtlas_.holds(textures)) {
        // The copies bind framebuffers and textures of their own: what is queued goes out first.
        renderer.flush();
        spriteAtlas_.update(textures);
    }
    qe::SkeletonNode::draw(renderer, nodeToWorld);
}

void SkeletonExt::drawSpriteAttachment(qe::Ref* sprite, qe::Renderer& renderer,
                                       const qe::AffineTransform& nodeToWorld) {
    qe::Rect box;
    if (qe::Sprite* plain = packableSprite(sprite); plain && spriteAtlas_.find(plain->getTexture(), box)) {
        // The sprite's own quad with its texture coordinates moved into the picture's place.
        qe::Quad quad = qe::transformedQuad(plain->getQuad(), nodeToWorld);
        for (qe::V2F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            vertex->u = box.origin.x + vertex->u * box.size.width;
            vertex->v = box.origin.y + vertex->v * box.size.height;
        }
        renderer.drawQuads(&quad, 1, spriteAtlas_.getTexture(), nullptr, plain->getBlendFunc());
        return;
    }
    if (auto* delegate = dynamic_cast<SkeletonSpriteDelegate*>(sprite)) delegate->renderOnSkeleton(renderer, nodeToWorld);
}
