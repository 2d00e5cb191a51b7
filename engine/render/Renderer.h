#pragma once
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Quad.h"

namespace qe {

class GLProgram;
class Image;
class Texture2D;

// The only code that issues draw calls. Nodes hand it geometry already in world design points;
// consecutive geometry with the same texture, program and blend function goes out in one call.
// A render target (the frame, or a render texture on the target stack) maps the design area
// (0, 0)-(width, height) in points onto its pixels, with the origin at the bottom left.
class Renderer {
public:
    using UniformSetter = std::function<void(GLProgram*)>;

    static Renderer& getInstance();

    // Binds nothing: the frame is whatever framebuffer is bound when this is called (the GL view
    // binds its own before). Sets the viewport and the projection of the visible area and clears.
    void beginFrame(int frameWidthPx, int frameHeightPx, float visibleWidthPoints, float visibleHeightPoints,
                    const Color4F& clearColour);
    void endFrame();

    // A null texture draws untextured colour; a null program picks the standard one. Geometry
    // with a uniform setter is drawn on its own, with the setter run after the program is in use.
    void drawQuads(const Quad* quads, size_t count, Texture2D* texture, GLProgram* program, BlendFunc blend,
                   const UniformSetter& setUniforms = {});
    void drawTriangles(const V2F_C4B_T2F* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                       Texture2D* texture = nullptr, GLProgram* program = nullptr,
                       BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED, const UniformSetter& setUniforms = {});
    // Untextured line segments (pairs of vertices) for debug drawing.
    void drawLines(const V2F_C4B_T2F* vertices, size_t vertexCount, float lineWidth);
    void flush();

    // Clips to a rectangle in the current target's design points, intersected with the enclosing one.
    void pushScissor(const Rect& rectInPoints);
    void popScissor();
    bool isScissorEnabled() const;

    // Drawing goes into `framebuffer` (widthPx × heightPx pixels showing sizeInPoints) until the
    // matching pop. Scissors pushed outside do not apply inside.
    void pushRenderTarget(GLuint framebuffer, int widthPx, int heightPx, const Size& sizeInPoints);
    void popRenderTarget();
    size_t getRenderTargetDepth() const { return targets_.size(); }
    // Clears every channel of the whole current target, ignoring any scissor and colour mask.
    void clear(const Color4F& colour);
    // Channels that drawing writes (all at start); kept until changed again.
    void setColorMask(bool red, bool green, bool blue, bool alpha);

    // Pixels of the current target (x, y from its bottom left, in pixels) as an RGBA image whose
    // first row is the top one. Autoreleased; null outside a target or for an empty rectangle.
    Image* readPixels(int x, int y, int width, int height);
    // The same from whatever framebuffer is bound, for callers outside a frame.
    static Image* readBoundFramebuffer(int x, int y, int width, int height);

    unsigned int getDrawCallsLastFrame() const { return drawCallsLastFrame_; }
    unsigned int getDrawCallsThisFrame() const { return drawCalls_; }

    const GLfloat* getProjection() const { return targets_.empty() ? identity_ : targets_.back().projection; }
    unsigned int getProjectionSerial() const { return projectionSerial_; }

    // Forgets its GL buffers, which died with the old context, and drops any pending batch.
    void contextWasLost();

private:
    struct ScissorBox {
        int x, y, width, height;
    };
    struct Target {
        GLuint framebuffer;
        int widthPx, heightPx;
        Size points;
        GLfloat projection[16];
        std::vector<ScissorBox> scissors;
    };

    Renderer() = default;
    ~Renderer();
    void ensureBuffers();
    void prepareBatch(size_t vertexCount, Texture2D* texture, GLProgram* program, BlendFunc blend, bool ownCall);
    GLProgram* resolveProgram(Texture2D* texture, GLProgram* program);
    void applyTarget(const Target& target);
    void applyScissor(const Target& target);
    void submit(GLenum mode, const UniformSetter& setUniforms);
    void pushTarget(GLuint framebuffer, int widthPx, int heightPx, const Size& points);

    std::vector<V2F_C4B_T2F> vertices_;
    std::vector<uint16_t> indices_;
    Texture2D* batchTexture_ = nullptr;
    GLProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_ = BlendFunc::ALPHA_PREMULTIPLIED;

    std::vector<Target> targets_;
    bool colorMask_[4] = {true, true, true, true};
    GLint outsideFramebuffer_ = 0;
    GLint outsideViewport_[4] = {0, 0, 0, 0};
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    unsigned int projectionSerial_ = 1;
    unsigned int drawCalls_ = 0;
    unsigned int drawCallsLastFrame_ = 0;
    static const GLfloat identity_[16];
};

}  // namespace qe
