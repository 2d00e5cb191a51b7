/*
 * Makes an OpenGL ES 2 context that is bound with no surface at all. create() goes through
 * display, config, context and binding in that order; a failure before the binding prints its
 * reason. display_ and context_ record how far it got, and the destructor and makeCurrent() go by
 * them.
 */
#include "host/HeadlessGLContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace qhost {

HeadlessGLContext::~HeadlessGLContext() {
    if (display_ == EGL_NO_DISPLAY) return;
    // Unbound first, because EGL puts off destroying a context while it is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    // The display is left initialised: terminating it unloads Mesa's driver, whose few
    // process-lifetime allocations then show up as leaks that no suppression can name.
}

bool HeadlessGLContext::create() {
    // An extension function, so it is looked up at run time and may be null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        std::fprintf(stderr, "headless GL: eglGetPlatformDisplayEXT is not available\n");
        return false;
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        std::fprintf(stderr, "headless GL: no surfaceless EGL display (is libegl-mesa0 installed?)\n");
        // Reset so that the destructor returns early instead of using a display that was never
        // initialised.
        display_ = EGL_NO_DISPLAY;
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, which leaves config unset, hence the test of
    // count.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count == 0) {
        std::fprintf(stderr, "headless GL: no RGBA8 ES2 config\n");
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this comes first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        std::fprintf(stderr, "headless GL: eglCreateContext failed (0x%x)\n", eglGetError());
        return false;
    }
    return makeCurrent();
}

bool HeadlessGLContext::makeCurrent() {
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

}  // namespace qhost
