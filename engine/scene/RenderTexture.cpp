/*
 * Draws nodes into an off-screen texture and shows the result through a sprite. The sprite is not
 * a child: this node owns it and visits it from draw. Drawing into the texture needs a begin and
 * end pair, which redirects the shared renderer and then restores it; clear, renderNode and
 * newImage open and close their own pair unless one is already open.
 */
#include "engine/scene/RenderTexture.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace qe {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithWidthAndHeight(width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() { releaseAndNull(sprite_); }

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Points become whole pixels: a width of 101 at scale 1.5 is 151.5, rounded to 152.
    if (!frameBuffer_.init(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale))))
        return false;
    Sprite* sprite = Sprite::createWithTexture(frameBuffer_.getTexture());
    if (!sprite) return false;
    // The texture's first row is the bottom of what was drawn.
    sprite->setFlipY(true);
    // Centred in this node's content space, so the picture covers the content rectangle exactly.
    sprite->setPosition(width / 2.0f, height / 2.0f);
    assignRetained(sprite_, sprite);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Starts the texture fully transparent before anything is drawn into it.
    clear(0, 0, 0, 0);
    return true;
}

void RenderTexture::begin() {
    if (!QE_ASSERT(!begun_, "RenderTexture::begin: already begun")) return;
    begun_ = true;
    Renderer::getInstance().pushRenderTarget(frameBuffer_.getFramebuffer(), frameBuffer_.getPixelsWide(),
                                             frameBuffer_.getPixelsHigh(), getContentSize());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    Renderer::getInstance().clear(Color4F(r, g, b, a));
}

void RenderTexture::end() {
    if (!QE_ASSERT(begun_, "RenderTexture::end without a begin")) return;
    begun_ = false;
    Renderer::getInstance().popRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    Renderer::getInstance().clear(Color4F(r, g, b, a));
    if (!wasBegun) end();
}

void RenderTexture::renderNode(Node* node) {
    if (!node) return;
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    // The identity transform leaves out the node's parents, so only its own position, scale and
    // rotation count.
    node->visit(Renderer::getInstance(), AffineTransform::identity());
    if (!wasBegun) end();
}

Image* RenderTexture::newImage() {
    const bool wasBegun = begun_;
    if (!wasBegun) begin();
    Image* image = Renderer::getInstance().readPixels(0, 0, frameBuffer_.getPixelsWide(), frameBuffer_.getPixelsHigh());
    if (!wasBegun) end();
    if (!image) return nullptr;
    std::vector<uint8_t>& pixels = image->getData();
    // Turns premultiplied colour back to straight alpha, four bytes per pixel, with alpha last. A
    // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128; adding half of alpha rounds to
    // nearest.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned int alpha = pixels[i + 3];
        // Alpha 0 would divide by zero, and at 255 both forms are equal.
        if (alpha == 0 || alpha == 255) continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<uint8_t>(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha));
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    Image* image = newImage();
    return image && image->saveToFile(path);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (sprite_) sprite_->visit(renderer, nodeToWorld);
}

}  // namespace qe
