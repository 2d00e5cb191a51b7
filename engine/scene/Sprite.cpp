/*
 * Draws a rectangle of a texture as one quad. The quad is cached in node space: changes to the
 * rectangle or frame rebuild its corners and texture coordinates, flips and texture changes
 * rebuild the coordinates alone, and colour changes rewrite the vertex colours. The create
 * functions all pass through make, and the initialisers that succeed end in the three-argument
 * initWithTexture. At draw time a copy of the quad is moved to world space and sent to the
 * renderer.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qe {

namespace {
// Runs the given initialiser on a new sprite. On failure the sprite is deleted before it reaches
// the autorelease pool, and the caller gets null.
template <class Init>
Sprite* make(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() {
    releaseAndNull(texture_);
    releaseAndNull(program_);
}

// A null texture is accepted here and gives an empty sprite that draws nothing until a texture is
// set.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Without a rectangle the size must come from the texture, so null fails here, unlike in the
    // overloads that take one.
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    flipX_ = flipY_ = false;
    // Fits the colour mixin's default, which scales the colour by the opacity.
    blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    assignRetained(texture_, texture);
    setTextureRect(rect, rotated, rect.size);
    // Fills the vertex colours, which the rectangle setup above does not touch.
    onColorChanged();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The call above treated the cut-out as the full picture; this applies the frame's offset and
    // its original size.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    // The rectangle stays as it is, but its coordinates are fractions of the texture's size, which
    // may now differ.
    updateTextureCoords();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    // The content size includes the trimmed margins, so anchoring does not jump between frames
    // trimmed differently.
    setContentSize(untrimmedSize);
    updateVertices();
    updateTextureCoords();
}

void Sprite::updateVertices() {
    // A trimmed rectangle sits inside the untrimmed one, its centre moved by the frame offset.
    float x0 = (untrimmedSize_.width - rect_.size.width) / 2 + frameOffset_.x;
    // For a 60x40 cut-out of a 100x80 picture with offset (5, -10), x runs from 20 + 5 = 25 to 85
    // and y from 20 - 10 = 10 to 50.
    float y0 = (untrimmedSize_.height - rect_.size.height) / 2 + frameOffset_.y;
    float x1 = x0 + rect_.size.width, y1 = y0 + rect_.size.height;
    quad_.bl.x = quad_.tl.x = x0;
    quad_.br.x = quad_.tr.x = x1;
    quad_.bl.y = quad_.br.y = y0;
    quad_.tl.y = quad_.tr.y = y1;
}

void Sprite::updateTextureCoords() {
    if (!texture_) return;
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    // The rectangle is in points and the texture size in pixels, so it is scaled first. With scale
    // 2 and a texture 256 wide, x from 10 to 64 gives u from 20 / 256 to 128 / 256.
    const Rect px(rect_.origin * scale, rect_.size * scale);
    if (!rectRotated_) {
        float left = px.getMinX() / w, right = px.getMaxX() / w;
        float top = px.getMinY() / h, bottom = px.getMaxY() / h;
        // Flipping swaps coordinates, not corners, so the quad keeps its place and size.
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        quad_.tl.u = quad_.bl.u = left;
        quad_.tr.u = quad_.br.u = right;
        quad_.tl.v = quad_.tr.v = top;
        quad_.bl.v = quad_.br.v = bottom;
        return;
    }
    // Stored a quarter turn clockwise: the picture's left edge is the region's top edge.
    float left = px.getMinX() / w, right = (px.getMinX() + px.size.height) / w;
    // rect_ keeps the upright size, so width and height trade places here: a 60x40 picture takes
    // up 40 across and 60 down in the texture.
    float top = px.getMinY() / h, bottom = (px.getMinY() + px.size.width) / h;
    // The picture's horizontal axis runs along v in the stored region, so a horizontal flip swaps
    // top and bottom.
    if (flipX_) std::swap(top, bottom);
    if (flipY_) std::swap(left, right);
    quad_.bl.u = left;
    quad_.bl.v = top;
    quad_.br.u = left;
    quad_.br.v = bottom;
    quad_.tl.u = right;
    quad_.tl.v = top;
    quad_.tr.u = right;
    quad_.tr.v = bottom;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Must be set before setTextureRect, which reads it while placing the corners.
    frameOffset_ = frame->getOffset();
    if (frame->getTexture() != texture_) assignRetained(texture_, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares the region by value, so another frame object describing the same region also counts as
// displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->getOffset() == frameOffset_;
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, frameOffset_, untrimmedSize_);
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    updateTextureCoords();
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    updateTextureCoords();
}

void Sprite::setShaderProgram(GLProgram* program) { assignRetained(program_, program); }

void Sprite::onColorChanged() {
    const Color4B colour = getDrawColor();
    // The same colour on all four corners gives an even tint with no gradient.
    quad_.tl.color = quad_.bl.color = quad_.tr.color = quad_.br.color = colour;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) { drawQuad(renderer, nodeToWorld); }

void Sprite::drawQuad(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const Renderer::UniformSetter& setUniforms) {
    if (!texture_) return;
    // Works on a copy, so quad_ stays in node space and can be reused when the node moves.
    Quad world = transformedQuad(quad_, nodeToWorld);
    renderer.drawQuads(&world, 1, texture_, program_, blend_, setUniforms);
}

std::string Sprite::getImageFile() const { return texture_ ? texture_->getPath() : std::string(); }

}  // namespace qe
