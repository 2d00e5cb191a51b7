#pragma once
#include <memory>

#include "engine/platform/GLView.h"
#include "host/HeadlessGLContext.h"

namespace qhost {

// The GL view with no display: a surfaceless EGL context; the frame lives only in its framebuffer.
class HeadlessGLView : public qe::GLView {
public:
    // Null (with the reason printed) when no context can be made or the frame size is unusable.
    static std::unique_ptr<HeadlessGLView> create(int frameWidth, int frameHeight);

protected:
    bool makeContextCurrent() override { return context_.makeCurrent(); }

private:
    HeadlessGLView() = default;
    HeadlessGLContext context_;
};

}  // namespace qhost
