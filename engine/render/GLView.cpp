/*
 * Draws each frame into an offscreen framebuffer and maps design points onto its pixels. A
 * subclass makes its context current and calls initFrame(). After that, beginFrame() binds the
 * frame and starts the renderer, and endFrame() flushes and presents. Changing the frame size or
 * the design size recomputes the scale, so the two may be set in either order.
 */
#include "engine/render/GLView.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace qe {

std::string GLView::frameSizeProblem(int width, int height) {
    if (width < 1 || height < 1)
        return "the frame size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    if (width > kMaxFrameSide || height > kMaxFrameSide)
        return "the frame size " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
               std::to_string(kMaxFrameSide) + " pixels a side";
    return {};
}

bool GLView::initFrame(int width, int height) {
    // Checked before the frame buffer is touched, so a refused size leaves the current frame as it
    // was.
    std::string problem = frameSizeProblem(width, height);
    if (!problem.empty()) {
        logError("GLView: %s", problem.c_str());
        return false;
    }
    if (!frame_.init(width, height)) return false;
    frameSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    if (hasDesign_) applyPolicy();
    return true;
}

void GLView::setFrameSize(float width, float height) {
    // With a live frame the buffer must be rebuilt to match, and fractions of a pixel are cut off.
    // Without one, only the numbers are recorded.
    if (frame_.getFramebuffer() && makeContextCurrent()) {
        initFrame(static_cast<int>(width), static_cast<int>(height));
        return;
    }
    frameSize_ = Size(width, height);
    if (hasDesign_) applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // The requested size is kept apart from designSize_, which applyPolicy() overwrites, so later
    // frame changes start from the original request. A size that is not positive turns the mapping
    // off.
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
    // A 1920x1080 frame with a requested design of 960x640 gives scale 2 and a design size of
    // 960x540: the width is kept and the height follows the frame.
    scaleX_ = scaleY_ = frameSize_.width / requestedDesignSize_.width;
    designSize_ = Size(requestedDesignSize_.width, frameSize_.height / scaleY_);
}

Vec2 GLView::windowToDesign(float pixelX, float pixelY) const {
    if (!hasDesign_) return Vec2(pixelX, frameSize_.height - pixelY);
    // Flips the y axis before scaling. With scale 2 and a frame 1080 high, pixel (100, 80) becomes
    // point (50, 500), and designToWindow() turns it back.
    return Vec2(pixelX / scaleX_, (frameSize_.height - pixelY) / scaleY_);
}

Vec2 GLView::designToWindow(const Vec2& point) const {
    if (!hasDesign_) return Vec2(point.x, frameSize_.height - point.y);
    return Vec2(point.x * scaleX_, frameSize_.height - point.y * scaleY_);
}

bool GLView::makeCurrent() {
    if (!frame_.getFramebuffer() || !makeContextCurrent()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.getFramebuffer());
    return true;
}

bool GLView::beginFrame(const Color4F& clearColour) {
    if (!makeCurrent()) return false;
    // Without a design the frame shows one point per pixel.
    Size visible = hasDesign_ ? designSize_ : frameSize_;
    Renderer::getInstance().beginFrame(frame_.getPixelsWide(), frame_.getPixelsHigh(), visible.width, visible.height,
                                       clearColour);
    return true;
}

void GLView::endFrame() {
    Renderer::getInstance().endFrame();
    present();
}

Image* GLView::readPixels() {
    if (!makeCurrent()) return nullptr;
    // Drawing still queued in the renderer must reach the bound frame before its pixels are read.
    Renderer::getInstance().flush();
    return Renderer::readBoundFramebuffer(0, 0, frame_.getPixelsWide(), frame_.getPixelsHigh());
}

}  // namespace qe
