#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qe {

namespace {
// Sizes of the three slices along one axis of the destination: the caps keep their size unless
// they do not fit, then they share what there is in their proportion.
void destinationSlices(float total, float before, float after, float out[3]) {
    float caps = before + after;
    if (caps > total && caps > 0) {
        out[0] = total * before / caps;
        out[1] = 0;
        out[2] = total * after / caps;
        return;
    }
    out[0] = before;
    out[1] = total - caps;
    out[2] = after;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithTexture(texture, rect, capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // A frame stored turned in its atlas would need turned slices; the panels are never packed so.
    if (!frame || frame->isRotated()) return nullptr;
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithTexture(frame->getTexture(), frame->getRect(), capInsets)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name), capInsets);
}

Scale9Sprite::~Scale9Sprite() { releaseAndNull(texture_); }

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return false;
    assignRetained(texture_, texture);
    const Size whole = texture->getContentSize();
    rect_ = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2(), whole);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    capInsets_ = capInsets;
    Node::setContentSize(rect_.size);
    layout();
    return true;
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    layout();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    layout();
}

void Scale9Sprite::layout() {
    if (!texture_) return;
    Rect centre = capInsets_;
    if (centre.size.width <= 0 || centre.size.height <= 0)
        centre = Rect(rect_.size.width / 3, rect_.size.height / 3, rect_.size.width / 3, rect_.size.height / 3);
    // Keep the centre slice inside the source rectangle.
    float cx = std::clamp(centre.origin.x, 0.0f, rect_.size.width);
    float cy = std::clamp(centre.origin.y, 0.0f, rect_.size.height);
    float cw = std::clamp(centre.size.width, 0.0f, rect_.size.width - cx);
    float ch = std::clamp(centre.size.height, 0.0f, rect_.size.height - cy);

    // Source edges in texture coordinates: columns left to right, rows top to bottom.
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float tw = texture_->getPixelsWide() / scale, th = texture_->getPixelsHigh() / scale;
    const float u[4] = {rect_.getMinX() / tw, (rect_.getMinX() + cx) / tw, (rect_.getMinX() + cx + cw) / tw,
                        rect_.getMaxX() / tw};
    const float v[4] = {rect_.getMinY() / th, (rect_.getMinY() + cy) / th, (rect_.getMinY() + cy + ch) / th,
                        rect_.getMaxY() / th};

    // Destination edges in node space: columns left to right, rows top to bottom (y falls).
    const Size& size = getContentSize();
    float columns[3], rows[3];
    destinationSlices(size.width, cx, rect_.size.width - cx - cw, columns);
    destinationSlices(size.height, cy, rect_.size.height - cy - ch, rows);
    const float x[4] = {0, columns[0], columns[0] + columns[1], size.width};
    const float y[4] = {size.height, size.height - rows[0], size.height - rows[0] - rows[1], 0};

    // The stretched middle slices sample from half a texel inside their edges: otherwise linear
    // filtering blends the neighbouring cap texels across the whole stretched area.
    float uSpan[3][2], vSpan[3][2];
    const float halfU = 0.5f / texture_->getPixelsWide(), halfV = 0.5f / texture_->getPixelsHigh();
    for (int i = 0; i < 3; ++i) {
        uSpan[i][0] = u[i];
        uSpan[i][1] = u[i + 1];
        vSpan[i][0] = v[i];
        vSpan[i][1] = v[i + 1];
    }
    auto insetMiddle = [](float span[2], float half) {
        float mid = (span[0] + span[1]) / 2;
        span[0] = std::min(span[0] + half, mid);
        span[1] = std::max(span[1] - half, mid);
    };
    insetMiddle(uSpan[1], halfU);
    insetMiddle(vSpan[1], halfV);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Quad& q = quads_[row * 3 + column];
            const float u0 = uSpan[column][0], u1 = uSpan[column][1], v0 = vSpan[row][0], v1 = vSpan[row][1];
            q.tl = {x[column], y[row], q.tl.color, u0, v0};
            q.tr = {x[column + 1], y[row], q.tr.color, u1, v0};
            q.bl = {x[column], y[row + 1], q.bl.color, u0, v1};
            q.br = {x[column + 1], y[row + 1], q.br.color, u1, v1};
        }
    }
    onColorChanged();
}

void Scale9Sprite::onColorChanged() {
    const Color4B colour = getDrawColor();
    for (Quad& q : quads_) q.tl.color = q.tr.color = q.bl.color = q.br.color = colour;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    Quad world[9];
    for (int i = 0; i < 9; ++i) world[i] = transformedQuad(quads_[i], nodeToWorld);
    renderer.drawQuads(world, 9, texture_, nullptr, blend_);
}

std::string Scale9Sprite::getImageFile() const { return texture_ ? texture_->getPath() : std::string(); }

}  // namespace qe
