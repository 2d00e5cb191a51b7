/*
 * Turns a text and its style into a bitmap, then a texture, then a single quad. Changes go through
 * refresh, which lays the text out at once into pending_ and sets the content size; the next draw
 * uploads that bitmap and discards it. Several changes between two draws therefore cost several
 * layouts but one upload.
 */
#include "engine/ui/LabelTTF.h"

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace qe {

LabelTTF* LabelTTF::create() { return create("", "", 12); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::CENTER, TextVAlignment::TOP);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF::LabelTTF() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

LabelTTF::~LabelTTF() { releaseAndNull(texture_); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    style_.fontFile = fontName;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    // The fields are set directly rather than through the setters, so the text is laid out once
    // instead of once per setting.
    refresh();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == style_.fontFile) return;
    style_.fontFile = fontName;
    refresh();
}

void LabelTTF::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    refresh();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    refresh();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == style_.hAlignment) return;
    style_.hAlignment = alignment;
    refresh();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == style_.vAlignment) return;
    style_.vAlignment = alignment;
    refresh();
}

void LabelTTF::refresh() {
    // The scale factor is read at each layout, so a later change of it shows only after the next
    // refresh.
    style_.pixelsPerPoint = Director::getInstance()->getContentScaleFactor();
    pending_ = TextLayout::render(textToDraw(), style_);
    // Copied out because pending_ is emptied after the upload, while the line count must stay
    // readable.
    lineCount_ = pending_.lineCount;
    uploadNeeded_ = true;
    ++renderCount_;
    setContentSize(pending_.contentSize);
}

void LabelTTF::uploadTexture() {
    // Cleared before anything can fail, so an empty text or a failed upload is not tried again on
    // every draw; only the next refresh asks for another.
    uploadNeeded_ = false;
    if (pending_.width <= 0 || pending_.height <= 0) {
        // An empty bitmap must also drop the old texture, or the previous text would stay on
        // screen.
        releaseAndNull(texture_);
        return;
    }
    // White glyphs with premultiplied coverage: the vertex colour gives them their colour.
    std::vector<uint8_t> rgba(pending_.alpha.size() * 4);
    // Each coverage byte fills all four channels: 128 becomes (128, 128, 128, 128), which is
    // half-transparent white once premultiplied.
    for (size_t i = 0; i < pending_.alpha.size(); ++i) {
        const uint8_t a = pending_.alpha[i];
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = a;
    }
    // A fresh texture rather than new contents in the old one: the GL may still be drawing the
    // old one from an earlier frame, and overwriting it would make the upload wait for that.
    releaseAndNull(texture_);
    texture_ = new Texture2D();
    // On failure texture_ goes back to null, which draw takes as nothing to show.
    if (!texture_->initWithPremultipliedData(rgba.data(), pending_.width, pending_.height)) releaseAndNull(texture_);
    pending_ = TextBitmap();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (uploadNeeded_) uploadTexture();
    if (!texture_) return;
    const Size& size = getContentSize();
    const Color4B colour = textColour();
    auto corner = [&](float x, float y, float u, float v) {
        V2F_C4B_T2F vertex;
        const Vec2 p = nodeToWorld.apply(Vec2(x, y));
        vertex.x = p.x;
        vertex.y = p.y;
        vertex.color = colour;
        vertex.u = u;
        vertex.v = v;
        return vertex;
    };
    // The texture's first row is the text's top line.
    Quad quad;
    // The quad spans the content size in points, whatever the bitmap's pixel size, so the pixel
    // scale affects sharpness and not the label's extent.
    quad.tl = corner(0, size.height, 0, 0);
    quad.bl = corner(0, 0, 0, 1);
    quad.tr = corner(size.width, size.height, 1, 0);
    quad.br = corner(size.width, 0, 1, 1);
    renderer.drawQuads(&quad, 1, texture_, nullptr, blend_);
}

}  // namespace qe
