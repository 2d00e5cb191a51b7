#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

// How the design size maps onto the frame. The game uses a fixed width: the whole design width
// is always visible and the visible height follows the screen's aspect ratio.
enum class ResolutionPolicy { FixedWidth };

// The surface the game draws on: its frame size in pixels and the design resolution that maps
// design points onto it. The host provides the GL context behind it (a window or headless).
class GLView : public Ref {
public:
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

    virtual bool makeCurrent() = 0;
    // Shows the finished frame (swaps a window's buffers; headless: nothing to do).
    virtual void present() = 0;

protected:
    GLView() = default;

private:
    void applyPolicy();

    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    float scaleX_ = 1, scaleY_ = 1;
    bool hasDesign_ = false;
};

}  // namespace qe
