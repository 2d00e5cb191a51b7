#pragma once
#include "engine/platform/GLView.h"
#include "host/HeadlessGLContext.h"

namespace qhost {

// The GL view with no display: a surfaceless EGL context; the frame lives only in its framebuffer.
class HeadlessGLView : public qe::GLView {
public:
    // Autoreleased; null (with the reason printed) when no context can be made or the frame size
    // is unusable.
    static HeadlessGLView* create(int frameWidth, int frameHeight);
    ~HeadlessGLView() override;

protected:
    bool makeContextCurrent() override { return context_.makeCurrent(); }

private:
    HeadlessGLView() = default;
    HeadlessGLContext context_;
};

}  // namespace qhost
