/*
 * Composes an object and a mask off screen and shows the result as a child. Creation retains both,
 * records their positions, lets setup() build the render texture, and renders once. Later calls
 * all go through render(), which draws the object if asked and then the mask. Nothing is redrawn
 * by itself: after a new mask or object, the caller has to ask for it.
 */
#include "Classes/CustomNodes/MaskNode.h"

#include <GLES2/gl2.h>

#include "engine/base/NotificationCenter.h"
#include "engine/base/SoftAssert.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// Keeps only the destination, scaled by what the mask does not cover.
const qe::BlendFunc kMaskBlend = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
// The mask step changes alpha but not colour, so colour has to be multiplied by alpha here, when
// the texture is shown.
const qe::BlendFunc kResultBlend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

}  // namespace

MaskNode* MaskNode::createMaskForObject(qe::Node* object, qe::Sprite* mask, bool fullScreen) {
    auto* node = new MaskNode();
    if (!node->initWithObject(object, mask, fullScreen)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

MaskNode::~MaskNode() {
    qe::NotificationCenter::getInstance()->removeObserver(this, qe::Application::kComeToForegroundNotification);
    qe::releaseAndNull(mask_);
    qe::releaseAndNull(object_);
    qe::releaseAndNull(renderTexture_);
}

bool MaskNode::initWithObject(qe::Node* object, qe::Sprite* mask, bool fullScreen) {
    if (!QE_SOFT_ASSERT(object && mask)) return false;
    qe::assignRetained(object_, object);
    qe::assignRetained(mask_, mask);
    // Recorded before setup() moves the two nodes, so that setup() starts from the original
    // positions.
    objectPosition_ = object->getPosition();
    maskPosition_ = mask->getPosition();
    fullScreen_ = fullScreen;
    qe::NotificationCenter::getInstance()->addObserver(this, &MaskNode::comeToForeground,
                                                       qe::Application::kComeToForegroundNotification);
    setup();
    this->mask();
    // setup() returns early when no texture can be made; mask() then does nothing, and the missing
    // texture is what reports the failure.
    return renderTexture_ != nullptr;
}

void MaskNode::setup() {
    mask_->setBlendFunc(kMaskBlend);
    qe::RenderTexture* texture = nullptr;
    if (fullScreen_) {
        const qe::Size window = qe::Director::getInstance()->getWinSize();
        texture = qe::RenderTexture::create(int(window.width), int(window.height));
        if (!texture) return;
        texture->setPosition(window.width / 2, window.height / 2);
        setContentSize(window);
    } else {
        const qe::Size size = mask_->getContentSize();
        texture = qe::RenderTexture::create(int(size.width), int(size.height));
        if (!texture) return;
        texture->setPosition(0, 0);
        const qe::Vec2 half(size.width / 2, size.height / 2);
        // Moves the origin to the middle of the texture: with a 200 x 100 mask, a node at (0, 0)
        // goes to (100, 50). Starting from the recorded positions keeps a repeated setup() from
        // adding the shift twice.
        object_->setPosition(objectPosition_ + half);
        mask_->setPosition(maskPosition_ + half);
        setContentSize(size);
    }
    texture->getSprite()->setBlendFunc(kResultBlend);
    setMasked(texture);
}

void MaskNode::setMasked(qe::RenderTexture* renderTexture) {
    if (renderTexture == renderTexture_) return;
    if (renderTexture_) removeChild(renderTexture_);
    qe::assignRetained(renderTexture_, renderTexture);
    if (renderTexture_) addChild(renderTexture_);
}

void MaskNode::setMask(qe::Sprite* mask) {
    qe::assignRetained(mask_, mask);
    // setup() gave the blend to the first mask only, so a replacement needs it too. A null mask is
    // accepted, and render() then does nothing.
    if (mask_) mask_->setBlendFunc(kMaskBlend);
}

void MaskNode::setObject(qe::Node* object) { qe::assignRetained(object_, object); }

void MaskNode::maskWithoutClear() { render(false, qe::Color4F(), true); }

void MaskNode::maskWithClear(float r, float g, float b, float a) { render(true, qe::Color4F(r, g, b, a), true); }

// The mask acts on the alpha already there, so repeated calls add up: a mask alpha of 0.5 takes 1
// to 0.5, then to 0.25.
void MaskNode::reDrawMask() { render(false, qe::Color4F(), false); }

void MaskNode::render(bool clear, const qe::Color4F& clearColour, bool drawObject) {
    if (!renderTexture_ || !mask_) return;
    if (clear) {
        renderTexture_->beginWithClear(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    } else {
        renderTexture_->begin();
    }
    if (drawObject && object_) renderTexture_->renderNode(object_);
    // Has to follow the object, because the blend only scales what is already in the texture.
    drawMaskStep();
    renderTexture_->end();
}

void MaskNode::drawMaskStep() {
    qe::Renderer& renderer = qe::Renderer::getInstance();
    // The blend would scale colour as well. With kResultBlend multiplying by alpha again, a
    // half-covered texel would show a quarter of its colour instead of half.
    renderer.setColorMask(false, false, false, true);
    renderTexture_->renderNode(mask_);
    // The renderer is shared, so without this later drawing would write alpha only.
    renderer.setColorMask(true, true, true, true);
}

// Nothing to rebuild: the node has no program of its own, and its render texture is drawn again
// by whoever calls mask() or reDrawMask().
void MaskNode::comeToForeground(qe::Ref*) {}
