/*
 * Checks how a view maps its frame in pixels to the design area, which frame sizes it refuses and
 * in what row order it reads pixels back.
 */
#include <gtest/gtest.h>

#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

struct DesignCase {
    int frameWidth, frameHeight;
    float designWidth, designHeight;
    float scale;
    Size visible;
};

// A view whose frame buffer comes from the shared test context, to check the arithmetic alone.
class BareView : public GLView {
public:
    // Opens the protected initFrame() to the tests.
    bool setFrame(int w, int h) { return initFrame(w, h); }

protected:
    bool makeContextCurrent() override { return false; }
};

class GLViewTest : public qtest::GLTest {};

TEST_F(GLViewTest, FixedWidthDesignFillsTheWidthAndShowsWhatTheHeightAllows) {
    // The scale is the frame width over the design width, and the visible height is the frame
    // height over that scale. A 640x1136 frame gives 640 / 320 = 2 and 1136 / 2 = 568, more than
    // the design's 480; 768x1024 gives 2.4 and about 427, which is less.
    const DesignCase cases[] = {
        {320, 480, 320, 480, 1.0f, {320, 480}},
        {640, 960, 320, 480, 2.0f, {320, 480}},
        {640, 1136, 320, 480, 2.0f, {320, 568}},
        {768, 1024, 320, 480, 2.4f, {320, 1024 / 2.4f}},
    };
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.frameWidth << "x" << c.frameHeight << " frame for a "
                                        << c.designWidth << "x" << c.designHeight << " design");
        BareView view;
        view.setDesignResolutionSize(c.designWidth, c.designHeight, ResolutionPolicy::FixedWidth);
        ASSERT_TRUE(view.setFrame(c.frameWidth, c.frameHeight));
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
        EXPECT_FLOAT_EQ(view.getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.visible.height);
        EXPECT_EQ(view.getVisibleOrigin(), Vec2(0, 0));
        // Window y grows downwards and design y upwards, so the lower edge of the window, at y =
        // frameHeight, is design y 0.
        Vec2 bottomLeft = view.windowToDesign(0, static_cast<float>(c.frameHeight));
        EXPECT_EQ(bottomLeft, Vec2(0, 0));
        EXPECT_EQ(view.designToWindow(Vec2(c.designWidth, 0)), Vec2(c.frameWidth, c.frameHeight));
        EXPECT_EQ(view.getFrameSize(), Size(c.frameWidth, c.frameHeight));
    }
}

TEST_F(GLViewTest, UnusableFrameSizesAreNamed) {
    EXPECT_EQ(GLView::frameSizeProblem(640, 960), "");
    EXPECT_NE(GLView::frameSizeProblem(0, 960).find("empty"), std::string::npos);
    EXPECT_NE(GLView::frameSizeProblem(-3, 5).find("empty"), std::string::npos);
    EXPECT_NE(GLView::frameSizeProblem(100000, 5).find("larger"), std::string::npos);
    BareView view;
    // frameSizeProblem() only returns its text, while setFrame() reports it as an engine error, so
    // the expectation is needed from here on.
    qtest::ExpectEngineError reported("GLView: the frame size 0x0 is empty");
    EXPECT_FALSE(view.setFrame(0, 0));
    // With no frame set up there are no pixels, and the result is null.
    EXPECT_EQ(view.readPixels(), nullptr);
}

TEST_F(GLViewTest, ReadPixelsGivesTheFrameTopRowFirst) {
    beginFrame(Color4B(0, 0, 0, 255));
    const Color4B red(255, 0, 0, 255);
    // A red strip along the top edge, from y 60 to 64 counted from the bottom. It has to come back
    // in row 0; an image stored bottom row first would show it in the last row instead.
    Quad top;
    top.tl = {0, 64, red, 0, 0};
    top.bl = {0, 60, red, 0, 0};
    top.tr = {64, 64, red, 0, 0};
    top.br = {64, 60, red, 0, 0};
    Renderer::getInstance().drawQuads(&top, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    view()->endFrame();
    Image* frame = view()->readPixels();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), kFrameSide);
    EXPECT_EQ(frame->getHeight(), kFrameSide);
    EXPECT_TRUE(colorNear(frame->getPixel(5, 0), red));
    EXPECT_TRUE(colorNear(frame->getPixel(5, kFrameSide - 1), Color4B(0, 0, 0, 255)));
}

}  // namespace
