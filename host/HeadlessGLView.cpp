/*
 * Joins a surfaceless context to a GL view's frame, making the context current before the frame is
 * waited for or destroyed.
 */
#include "host/HeadlessGLView.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace qhost {

HeadlessGLView* HeadlessGLView::create(int frameWidth, int frameHeight) {
    std::string problem = qe::GLView::frameSizeProblem(frameWidth, frameHeight);
    if (!problem.empty()) {
        std::fprintf(stderr, "headless GL view: %s\n", problem.c_str());
        return nullptr;
    }
    auto* view = new HeadlessGLView();
    // The context comes first: initFrame() needs one to work in.
    if (!view->context_.create() || !view->initFrame(frameWidth, frameHeight)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

void HeadlessGLView::present() {
    if (context_.makeCurrent()) glFinish();
}

// context_ is destroyed after this body, so it still exists here.
HeadlessGLView::~HeadlessGLView() {
    if (context_.makeCurrent()) frame().destroy();
}

}  // namespace qhost
