#pragma once
#include <string>

#include "engine/base/Types.h"
#include "engine/render/FrameBuffer.h"

namespace qe {

class Image;

// The surface the game draws on. Every frame is drawn into an offscreen framebuffer of the frame
// size, so reading it back, taking screenshots and the design-resolution arithmetic are the same
// headless and in a window; a subclass only brings the GL context and shows the finished frame.
//
// Design resolution, fixed width: the design width fills the frame's width, the scale is
// frameWidth / designWidth on both axes, and the visible area is designWidth × frameHeight / scale
// design points with its origin at (0, 0).
class GLView {
public:
    // Frames smaller than 1 pixel or larger than this a side are refused.
    static constexpr int kMaxFrameSide = 8192;

    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;
    virtual ~GLView() = default;

    // Makes the context current and binds the frame for drawing.
    virtual bool makeCurrent();
    // Shows the frame (a window swaps; headless there is nothing to show).
    virtual void present() {}

    int getFrameWidth() const { return frameWidth_; }
    int getFrameHeight() const { return frameHeight_; }
    Size getFrameSize() const { return Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)); }

    // Answers false (and keeps the previous design) for a size that is not positive.
    bool setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    float getScale() const { return scale_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    // Window pixels (origin top left, as mice and touch screens report) to design points.
    Vec2 convertToDesignPoints(float windowX, float windowY) const;

    // Clears and sets up the renderer for a frame; endFrame() flushes it and presents.
    bool beginFrame(const Color4F& clearColour);
    void endFrame();

    // The frame as last drawn, top row first. Autoreleased; null before the view is ready.
    Image* readPixels();

    // Names the problem with a frame size, or answers "" when it is usable.
    static std::string frameSizeProblem(int width, int height);

protected:
    GLView() = default;
    // With the context current: checks the size and makes the frame buffer.
    bool initFrame(int width, int height);
    virtual bool makeContextCurrent() = 0;
    FrameBuffer& frame() { return frame_; }

private:
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    Size designSize_;
    float scale_ = 1.0f;
    FrameBuffer frame_;
};

}  // namespace qe
