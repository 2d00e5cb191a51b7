#pragma once
#include <string>

#include "engine/render/FrameBuffer.h"
#include "engine/scene/Node.h"

namespace qe {

class Image;
class Sprite;

// A texture that nodes are drawn into (photos, masks). Between begin() and end() everything the
// renderer draws lands in the texture, whose area is the design rectangle (0, 0)-(width, height);
// the node shows the result through its sprite, which starts centred on it.
class RenderTexture : public Node {
public:
    // Size in points; the texture has that many points times the content scale factor in pixels.
    // Null when GL cannot make it.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole texture now, inside or outside begin()/end().
    void clear(float r, float g, float b, float a);
    // Draws the node (from its own position, as if it were a child of a node at the origin) into
    // the texture, beginning and ending around it unless already begun.
    void renderNode(Node* node);

    Sprite* getSprite() const { return sprite_; }
    bool isBegun() const { return begun_; }

    // The contents with straight alpha, top row first, for saving. Autoreleased.
    Image* newImage();
    [[nodiscard]] bool saveToFile(const std::string& path);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RenderTexture() = default;
    FrameBuffer frameBuffer_;
    Sprite* sprite_ = nullptr;
    bool begun_ = false;
};

}  // namespace qe
