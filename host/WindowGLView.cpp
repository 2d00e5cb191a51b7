/*
 * Shows the engine's offscreen frame in an SDL window. `create` checks the frame size, then starts
 * SDL video and makes the window, the context and the frame in that order, giving null at the
 * first step that fails. `present` stretches the frame's texture over the window and swaps. It and
 * the destructor first make this view's context current, since GL calls act on whichever context
 * is current.
 */
#include "host/WindowGLView.h"

#include <cstdio>

#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace qhost {

WindowGLView* WindowGLView::create(int frameWidth, int frameHeight, const std::string& title) {
    std::string problem = qe::GLView::frameSizeProblem(frameWidth, frameHeight);
    if (!problem.empty()) {
        std::fprintf(stderr, "window GL view: %s\n", problem.c_str());
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window GL view: SDL video does not start: %s\n", SDL_GetError());
        return nullptr;
    }
    auto* view = new WindowGLView();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frameWidth,
                                     frameHeight, SDL_WINDOW_OPENGL);
    if (!view->window_) {
        std::fprintf(stderr, "window GL view: no window: %s\n", SDL_GetError());
        // Runs the destructor on a half-built view, which is why that checks the window and the
        // context one by one.
        view->release();
        return nullptr;
    }
    view->context_ = SDL_GL_CreateContext(view->window_);
    if (!view->context_) {
        std::fprintf(stderr, "window GL view: no OpenGL ES 2 context: %s\n", SDL_GetError());
        view->release();
        return nullptr;
    }
    if (!view->makeContextCurrent() || !view->initFrame(frameWidth, frameHeight)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

WindowGLView::~WindowGLView() {
    // The frame's GL objects can only be deleted while their context is current, so they go before
    // the context, and the context before its window.
    if (makeContextCurrent()) frame().destroy();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowGLView::makeContextCurrent() { return window_ && context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

void WindowGLView::present() {
    if (!makeContextCurrent()) return;
    int drawableWidth = 0, drawableHeight = 0;
    // Asked for on each present, in pixels, which may differ from the window's size on dense
    // displays.
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // The frame texture's first row is the bottom one, so v runs upwards with y.
    const qe::Color4B white(255, 255, 255, 255);
    qe::Quad quad;
    quad.tl = {0, 1, white, 0, 1};
    quad.bl = {0, 0, white, 0, 0};
    quad.tr = {1, 1, white, 1, 1};
    quad.br = {1, 0, white, 1, 0};
    qe::Renderer& renderer = qe::Renderer::getInstance();
    // Target 0 is the window's own framebuffer. A logical size of 1 × 1 lets the quad's corners, 0
    // to 1, cover it whatever its pixel size.
    renderer.pushRenderTarget(0, drawableWidth, drawableHeight, qe::Size(1, 1));
    // Without blending the frame replaces the old contents, whatever its alpha.
    renderer.drawQuads(&quad, 1, frame().getTexture(), nullptr, qe::BlendFunc::DISABLE);
    renderer.popRenderTarget();
    SDL_GL_SwapWindow(window_);
}

}  // namespace qhost
