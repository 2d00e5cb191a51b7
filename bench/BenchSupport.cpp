/*
 * Creates the view, retains it before any use and makes it current before the design size is set.
 */
#include "bench/BenchSupport.h"

#include "host/HeadlessGLView.h"

namespace bench {

qhost::HeadlessGLView* openDesignView(int width, int height) {
    qhost::HeadlessGLView* view = qhost::HeadlessGLView::create(width, height);
    if (!view) return nullptr;
    view->retain();
    view->makeCurrent();
    view->setDesignResolutionSize(320, 480, qe::ResolutionPolicy::FixedWidth);
    return view;
}

}  // namespace bench
