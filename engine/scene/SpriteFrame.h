#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class Texture2D;

// A rectangle of a texture that a sprite shows: the picture of one animation frame or of one
// atlas entry. Rectangles are in points with the origin at the texture's top left; a rotated
// frame is stored turned a quarter clockwise in the texture. A trimmed frame remembers its
// original size and the offset of its centre from the original centre.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // Loads the file through the texture cache; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace qe
