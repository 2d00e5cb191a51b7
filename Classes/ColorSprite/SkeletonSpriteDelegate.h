#pragma once

namespace qe {
class Renderer;
struct AffineTransform;
struct Quad;
}  // namespace qe

// How the skeleton node draws a sprite in place of a region attachment: it hands over the quad
// the runtime computed for the attachment, then asks the sprite to draw itself. The image is thus
// stretched onto the attachment's quad, whatever its rotation or skew.
class SkeletonSpriteDelegate {
public:
    virtual ~SkeletonSpriteDelegate() = default;
    // Takes the positions (in the skeleton node's space) and the colours of the quad's four
    // corners; the sprite keeps its own texture coordinates (the whole image).
    virtual void setTextureQuad(const qe::Quad& quad) = 0;
    // Draws now; nodeToWorld maps the skeleton node's space to world design points.
    virtual void renderOnSkeleton(qe::Renderer& renderer, const qe::AffineTransform& nodeToWorld) = 0;

protected:
    // What every implementation's setTextureQuad does to its own quad: positions and colours of
    // the four corners from `given`, texture coordinates left as they are.
    static void takeCornersOf(const qe::Quad& given, qe::Quad& own);
};
