#pragma once
#include "engine/render/GLView.h"
#include "host/HeadlessGLContext.h"

namespace qhost {

// The GL view with no display: a surfaceless EGL context; the frame lives only in its framebuffer.
class HeadlessGLView : public qe::GLView {
public:
    // Autoreleased; null (with the reason printed) when no context can be made or the frame size
    // is unusable.
    static HeadlessGLView* create(int frameWidth, int frameHeight);
    ~HeadlessGLView() override;

    // Waits until the frame is rasterised. Nothing shows it, but a software driver queues frames
    // that nobody waits for (hundreds of megabytes over a short run), and a frame's cost is only
    // known once it is finished.
    void present() override;

protected:
    bool makeContextCurrent() override { return context_.makeCurrent(); }

private:
    HeadlessGLView() = default;
    HeadlessGLContext context_;
};

}  // namespace qhost
