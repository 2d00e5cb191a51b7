#pragma once
#include <EGL/egl.h>

namespace qhost {

// An OpenGL ES 2 context with no display and no GPU: Mesa's surfaceless EGL platform with the
// software rasterizer. Nothing can be read from a default framebuffer there, so the caller
// renders into a framebuffer object (the GL view makes one the size of the frame).
class HeadlessGLContext {
public:
    HeadlessGLContext() = default;
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;
    ~HeadlessGLContext();

    // False (with the reason on standard error) when EGL offers no such context.
    bool create();
    bool makeCurrent();
    bool isValid() const { return context_ != EGL_NO_CONTEXT; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace qhost
