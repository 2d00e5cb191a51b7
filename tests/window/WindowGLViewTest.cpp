#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "host/WindowGLView.h"
#include "tests/support/GLTest.h"

using namespace qe;

namespace {

// The window view in SDL's offscreen video driver (a real ES 2 context, no display needed). Its
// own binary: one GL context per process.
class WindowGLViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(WindowGLViewTest, DrawsPresentsAndReadsBackLikeTheHeadlessView) {
    qhost::WindowGLView* view = qhost::WindowGLView::create(40, 60, "test");
    if (!view) GTEST_SKIP() << "SDL gives no offscreen ES 2 window here";
    // Kept to the end of the process, as the headless one: the leak check runs after the last
    // test and must find the driver still loaded to name its allocations.
    static qhost::WindowGLView* kept = view;
    kept->retain();
    view->setDesignResolutionSize(20, 20, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(view->getVisibleSize(), Size(20, 30));
    ASSERT_TRUE(view->beginFrame(Color4F(0, 0, 1, 1)));
    const Color4B red(255, 0, 0, 255);
    Quad q;
    q.tl = {0, 30, red, 0, 0};
    q.bl = {0, 25, red, 0, 0};
    q.tr = {20, 30, red, 0, 0};
    q.br = {20, 25, red, 0, 0};
    Renderer::getInstance().drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    view->endFrame();  // presents: copies the frame to the window and swaps
    Image* frame = view->readPixels();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 40);
    EXPECT_EQ(frame->getHeight(), 60);
    EXPECT_TRUE(qtest::colorNear(frame->getPixel(20, 2), red));  // top rows
    EXPECT_TRUE(qtest::colorNear(frame->getPixel(20, 40), Color4B(0, 0, 255, 255)));
}

TEST_F(WindowGLViewTest, UnusableFrameSizeGivesNoWindow) {
    EXPECT_EQ(qhost::WindowGLView::create(0, 100, "test"), nullptr);
    EXPECT_EQ(qhost::WindowGLView::create(100, 100000, "test"), nullptr);
}

}  // namespace
