#include "engine/platform/GLView.h"

namespace qe {

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (hasDesign_) applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    requestedDesignSize_ = Size(width, height);
    hasDesign_ = width > 0 && height > 0;
    if (hasDesign_) applyPolicy();
}

void GLView::applyPolicy() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        designSize_ = requestedDesignSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    scaleX_ = scaleY_ = frameSize_.width / requestedDesignSize_.width;
    designSize_ = Size(requestedDesignSize_.width, frameSize_.height / scaleY_);
}

Vec2 GLView::windowToDesign(float pixelX, float pixelY) const {
    if (!hasDesign_) return Vec2(pixelX, frameSize_.height - pixelY);
    return Vec2(pixelX / scaleX_, (frameSize_.height - pixelY) / scaleY_);
}

Vec2 GLView::designToWindow(const Vec2& point) const {
    if (!hasDesign_) return Vec2(point.x, frameSize_.height - point.y);
    return Vec2(point.x * scaleX_, frameSize_.height - point.y * scaleY_);
}

}  // namespace qe
