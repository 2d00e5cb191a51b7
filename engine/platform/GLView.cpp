/*
 * Keeps a frame of fixed pixel size and maps it to the game's design points. The design width
 * always fills the frame width, so one scale serves both axes and the visible height follows from
 * the frame. A frame is drawn between beginFrame() and endFrame(), after initFrame() has
 * succeeded.
 */
#include "engine/platform/GLView.h"

#include <cstdio>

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
    std::string problem = frameSizeProblem(width, height);
    if (!problem.empty()) {
        std::fprintf(stderr, "GLView: %s\n", problem.c_str());
        return false;
    }
    if (!frame_.init(width, height)) return false;
    frameWidth_ = width;
    frameHeight_ = height;
    // Sets the design size again because the scale depends on the new frame width; with none
    // chosen, one point is one pixel.
    if (designSize_.width > 0)
        setDesignResolutionSize(designSize_.width, designSize_.height);
    else
        setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool GLView::makeCurrent() {
    // Framebuffer 0 would be the context's default one, not this frame, so it counts as a failure.
    if (!makeContextCurrent() || !frame_.getFramebuffer()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.getFramebuffer());
    return true;
}

bool GLView::setDesignResolutionSize(float width, float height) {
    // Written as a negation so that NaN is refused too.
    if (!(width > 0) || !(height > 0)) {
        std::fprintf(stderr, "GLView: the design size %gx%g is not usable\n", width, height);
        return false;
    }
    designSize_ = Size(width, height);
    scale_ = frameWidth_ > 0 ? frameWidth_ / width : 1.0f;
    return true;
}

Size GLView::getVisibleSize() const {
    if (frameWidth_ <= 0) return designSize_;
    // A 1080x2160 frame with a design width of 540 has scale 2 and shows 540x1080 points, whatever
    // the design height.
    return Size(designSize_.width, frameHeight_ / scale_);
}

Vec2 GLView::convertToDesignPoints(float windowX, float windowY) const {
    // Window y runs down and design y runs up: at scale 2 in a frame 1920 high, 420 becomes 750.
    return Vec2(windowX / scale_, (frameHeight_ - windowY) / scale_);
}

bool GLView::beginFrame(const Color4F& clearColour) {
    if (!makeCurrent()) return false;
    Size visible = getVisibleSize();
    Renderer::getInstance().beginFrame(frameWidth_, frameHeight_, visible.width, visible.height, clearColour);
    return true;
}

void GLView::endFrame() {
    Renderer::getInstance().endFrame();
    present();
}

Image* GLView::readPixels() {
    if (!makeCurrent()) return nullptr;
    // Flushed first, so that drawing still waiting in the renderer is in the pixels read.
    Renderer::getInstance().flush();
    return Renderer::readBoundFramebuffer(0, 0, frameWidth_, frameHeight_);
}

}  // namespace qe
