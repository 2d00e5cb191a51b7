#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/FrameBuffer.h"

namespace qe {

class Image;

// How the design size maps onto the frame. The game uses a fixed width: the whole design width
// is always visible and the visible height follows the screen's aspect ratio.
enum class ResolutionPolicy { FixedWidth };

// The surface the game draws on: its frame size in pixels and the design resolution that maps
// design points onto it. Every frame is drawn into an offscreen framebuffer of the frame size, so
// reading it back, screenshots and the design arithmetic are the same headless and in a window;
// a subclass in the host brings only the GL context and shows the finished frame.
class GLView : public Ref {
public:
    // Frames smaller than 1 pixel or larger than this a side are refused.
    static constexpr int kMaxFrameSide = 8192;

    // With a context, the frame buffer follows the new size.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy was applied: with a fixed width, (width, frame height / scale).
    const Size& getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // A window pixel (origin top-left) as a design point (origin bottom-left).
    Vec2 windowToDesign(float pixelX, float pixelY) const;
    // A design point as a window pixel (origin top-left).
    Vec2 designToWindow(const Vec2& point) const;

    // Makes the context current and binds the frame for drawing.
    virtual bool makeCurrent();
    // Shows the finished frame (swaps a window's buffers; headless: nothing to do).
    virtual void present() {}

    // Clears the frame and sets the renderer up for it (projection of the visible area).
    bool beginFrame(const Color4F& clearColour);
    // Flushes the renderer and presents.
    void endFrame();
    // The frame as last drawn, top row first. Autoreleased; null before the view has a frame.
    Image* readPixels();

    // Names the problem with a frame size, or answers "" when it is usable.
    static std::string frameSizeProblem(int width, int height);

protected:
    GLView() = default;
    // With the context current: checks the size, makes the frame buffer and sets the frame size.
    bool initFrame(int width, int height);
    virtual bool makeContextCurrent() = 0;
    FrameBuffer& frame() { return frame_; }

private:
    void applyPolicy();

    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    float scaleX_ = 1, scaleY_ = 1;
    bool hasDesign_ = false;
    FrameBuffer frame_;
};

}  // namespace qe
