/*
 * Launches the real game against a view that has only a frame size, then reads back what the
 * launch left in the singletons: the resource directory, content scale, visible size, screen
 * positions and running scene. The shared headless context is made current first, the view is
 * handed to the application, and the app delegate does the rest. The last test needs no launch and
 * feeds the screen positions a rectangle directly.
 */
#include <gtest/gtest.h>

#include "Classes/AppDelegate.h"
#include "Classes/Scene/SplashScene.h"
#include "Classes/ScreenPosition.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GLTest.h"

using namespace qe;

namespace {

// A view with a frame size and no GL context of its own: launch arithmetic. The splash's mask makes a
// render texture at once, so the shared headless context is current while the game launches.
class FrameOnlyView : public GLView {
public:
    static FrameOnlyView* create(float width, float height) {
        auto* view = new FrameOnlyView();
        view->setFrameSize(width, height);
        view->autorelease();
        return view;
    }

protected:
    // Returning false leaves alone whichever context is already current, which is the headless one
    // made current in launch.
    bool makeContextCurrent() override { return false; }
};

class LaunchTest : public qtest::EngineTest {
protected:
    // An ASSERT that fails in here returns from launch only, so the calling test still goes on to
    // its own checks. The context has to be current before the launch call, because this view
    // cannot supply one.
    void launch(float width, float height) {
        ASSERT_NE(qtest::GLTest::view(), nullptr) << "no headless GL context on this machine";
        ASSERT_TRUE(qtest::GLTest::view()->makeCurrent());
        Application::getInstance().setOpenGLView(FrameOnlyView::create(width, height));
        // The delegate is a temporary that is gone after this statement; the checks that follow
        // read state that outlives it.
        ASSERT_TRUE(AppDelegate().applicationDidFinishLaunching());
    }
    // The base teardown runs while the view is still set. Both singletons then drop it, so the
    // next test does not inherit this frame size.
    void TearDown() override {
        EngineTest::TearDown();
        Director::getInstance()->setOpenGLView(nullptr);
        Application::getInstance().setOpenGLView(nullptr);
    }
};

TEST_F(LaunchTest, FramesUpTo480HighUseTheSmallSetAndTallerOnesTheLargeSet) {
    struct Case {
        float width, height;
        const char* directory;
        float scale;
        float visibleHeight;
    };
    // Scale is the content scale of the chosen set, not the frame's zoom. A 320x481 frame is shown
    // one to one, yet takes the large set with scale 2. A 640x1136 frame is twice the 320 width,
    // so its visible height is 1136 / 2 = 568.
    const Case cases[] = {
        {320, 480, "sd", 1, 480},
        {320, 481, "hd", 2, 481},
        {640, 960, "hd", 2, 480},
        {640, 1136, "hd", 2, 568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.width << "x" << c.height << " frame");
        launch(c.width, c.height);
        EXPECT_EQ(FileUtils::getInstance().getResourceDirectory(), c.directory);
        EXPECT_EQ(Director::getInstance()->getContentScaleFactor(), c.scale);
        EXPECT_EQ(Director::getInstance()->getVisibleSize().width, 320);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, c.visibleHeight, 1e-3);
        // Ends this launch inside the loop, so that the next row launches anew instead of on top
        // of a running splash.
        Director::getInstance()->end();
    }
}

TEST_F(LaunchTest, LaunchSetsTheGameUpAndRunsTheSplash) {
    launch(640, 1136);
    Director* director = Director::getInstance();
    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(Application::getInstance().getSupportedLanguageMask(), 1919);
    // A taller screen centres the 320 x 480 layout area.
    EXPECT_EQ(ScreenPosition::minimumBottomLeft(), Vec2(0, 44));
    // The visible area starts at the origin while the layout area is lifted by (568 - 480) / 2 =
    // 44.
    EXPECT_EQ(ScreenPosition::visibleBottomLeft(), Vec2(0, 0));
    Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_TRUE(dynamic_cast<SplashScene*>(running->getChildren()->objectAtIndex(0)));
}

TEST(ScreenPosition, OnTheDesignSizeEveryMinimumPointIsTheVisiblePointOfTheSameName) {
    // With the origin at zero and exactly 320 x 480 visible, the centring offset is (480 - 480) /
    // 2 = 0, so the two families of points must coincide.
    ScreenPosition::init(Vec2(0, 0), Size(320, 480));
    EXPECT_EQ(ScreenPosition::minimumTopLeft(), ScreenPosition::visibleTopLeft());
    EXPECT_EQ(ScreenPosition::minimumTopRight(), ScreenPosition::visibleTopRight());
    EXPECT_EQ(ScreenPosition::minimumBottomLeft(), ScreenPosition::visibleBottomLeft());
    EXPECT_EQ(ScreenPosition::minimumBottomRight(), ScreenPosition::visibleBottomRight());
    EXPECT_EQ(ScreenPosition::minimumTopMiddle(), ScreenPosition::visibleTopMiddle());
    EXPECT_EQ(ScreenPosition::minimumBottomMiddle(), ScreenPosition::visibleBottomMiddle());
    EXPECT_EQ(ScreenPosition::minimumLeftMiddle(), ScreenPosition::visibleLeftMiddle());
    EXPECT_EQ(ScreenPosition::minimumRightMiddle(), ScreenPosition::visibleRightMiddle());
    EXPECT_EQ(ScreenPosition::visibleCenter(), Vec2(160, 240));
}

}  // namespace
