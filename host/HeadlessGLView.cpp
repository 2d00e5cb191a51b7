#include "host/HeadlessGLView.h"

#include <cstdio>

namespace qhost {

std::unique_ptr<HeadlessGLView> HeadlessGLView::create(int frameWidth, int frameHeight) {
    std::string problem = qe::GLView::frameSizeProblem(frameWidth, frameHeight);
    if (!problem.empty()) {
        std::fprintf(stderr, "headless GL view: %s\n", problem.c_str());
        return nullptr;
    }
    std::unique_ptr<HeadlessGLView> view(new HeadlessGLView());
    if (!view->context_.create() || !view->initFrame(frameWidth, frameHeight)) return nullptr;
    return view;
}

}  // namespace qhost
