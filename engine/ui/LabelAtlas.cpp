/*
 * Draws a string as a row of equal cells cut from one picture, one quad for each byte that has a
 * cell. The content size comes from the cell size and the text length alone, so it is known before
 * the picture is loaded. The first draw of a non-empty text fetches the texture, and each draw
 * rebuilds the quads in world space and sends them as one batch.
 */
#include "engine/ui/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace qe {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               unsigned int startChar) {
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelAtlas::LabelAtlas() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

LabelAtlas::~LabelAtlas() { releaseAndNull(texture_); }

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                unsigned int startChar) {
    if (itemWidth <= 0 || itemHeight <= 0) return false;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    text_ = text;
    // The width counts bytes, not drawn characters: with cells 16 wide, "120" gives 48, and a byte
    // without a cell still takes its 16.
    setContentSize(Size(static_cast<float>(itemWidth_ * text_.size()), static_cast<float>(itemHeight_)));
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    setContentSize(Size(static_cast<float>(itemWidth_ * text_.size()), static_cast<float>(itemHeight_)));
}

bool LabelAtlas::loadTexture() {
    if (texture_) return true;
    // A failed load is remembered, otherwise every frame would try the file again and log the
    // error again.
    if (loadFailed_) return false;
    // A picture the game made and keyed under a file name counts as well as a file.
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.textureForKey(charMapFile_);
    if (!texture) texture = cache.addImage(charMapFile_);
    if (!texture) {
        logError("LabelAtlas: character map \"%s\" cannot be loaded", charMapFile_.c_str());
        loadFailed_ = true;
        return false;
    }
    assignRetained(texture_, texture);
    return true;
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (text_.empty() || !loadTexture()) return;
    const Size pictureSize = texture_->getContentSize();
    const int columns = static_cast<int>(pictureSize.width) / itemWidth_;
    const int rows = static_cast<int>(pictureSize.height) / itemHeight_;
    // A picture smaller than one cell gives zero columns or rows; stopping here keeps the modulo
    // and division by columns below valid.
    if (columns <= 0 || rows <= 0) return;
    const float du = static_cast<float>(itemWidth_) / pictureSize.width;
    const float dv = static_cast<float>(itemHeight_) / pictureSize.height;
    const Color4B colour = getDrawColor();

    quads_.clear();
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 from turning negative where char is
        // signed. With startChar_ 48, the byte '7' (55) gives cell 7.
        const long cell = static_cast<long>(static_cast<unsigned char>(text_[i])) - static_cast<long>(startChar_);
        if (cell < 0 || cell >= static_cast<long>(columns) * rows) continue;
        // Cells are counted along a row, then down: with 4 columns, cell 7 is column 3 of row 1.
        const float u = static_cast<float>(cell % columns) * du;
        const float v = static_cast<float>(cell / columns) * dv;
        const float x = static_cast<float>(i * itemWidth_);
        auto corner = [&](float cx, float cy, float cu, float cv) {
            V2F_C4B_T2F vertex;
            const Vec2 p = nodeToWorld.apply(Vec2(cx, cy));
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.color = colour;
            vertex.u = cu;
            vertex.v = cv;
            return vertex;
        };
        Quad quad;
        // Node y grows upwards while v grows down the picture, so the top corners take v and the
        // bottom ones v + dv.
        quad.tl = corner(x, static_cast<float>(itemHeight_), u, v);
        quad.bl = corner(x, 0, u, v + dv);
        quad.tr = corner(x + static_cast<float>(itemWidth_), static_cast<float>(itemHeight_), u + du, v);
        quad.br = corner(x + static_cast<float>(itemWidth_), 0, u + du, v + dv);
        quads_.push_back(quad);
    }
    if (!quads_.empty())
        renderer.drawQuads(quads_.data(), quads_.size(), texture_, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace qe
