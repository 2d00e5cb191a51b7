/*
 * Exercises a scroll view in a running scene: offset limits, timed scrolling, dragging, flicking,
 * zooming and pinching. Tests change the offset or scale directly or with simulated fingers, then
 * run frames so that animations, bounces and flicks can advance. A delegate counts the view's
 * scroll and zoom reports, which shows when changes are announced and when they stop.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/EngineTest.h"
#include "tests/ui/UiTestSupport.h"

using namespace qe;
using uitest::Finger;

namespace {

class Watcher : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0, zooms = 0;
};

class ScrollViewTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }
    // A 100 × 100 view at (0, 0) on 300 × 200 of content.
    ScrollView* show() {
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->setContentSize(Size(300, 200));
        view->setDelegate(&watcher);
        scene->addChild(view);
        return view;
    }

    Scene* scene = nullptr;
    Watcher watcher;
};

TEST_F(ScrollViewTest, ContentSizeIsTheContainersAndLimitsFollowIt) {
    ScrollView* view = show();
    EXPECT_EQ(view->getContentSize(), Size(300, 200));
    // The pointer's type decides which size comes back: the content's through ScrollView, the
    // view's own through Node.
    EXPECT_EQ(static_cast<Node*>(view)->getContentSize(), Size(100, 100));
    // The lower limit is view size minus content size: 100 - 300 = -200 across and 100 - 200 =
    // -100 up.
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -100));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentOffset(Vec2(-250, 30));  // bounce on: any offset is taken
    EXPECT_EQ(view->getContentOffset(), Vec2(-250, 30));
    view->setBounceable(false);
    view->setContentOffset(Vec2(-250, 30));
    // Without bounce each axis is clamped on its own: -250 becomes -200 and 30 becomes 0.
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
    // One report for each of the two offsets set, including the clamped one.
    EXPECT_EQ(watcher.scrolls, 2);
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEveryFrameAndArrives) {
    ScrollView* view = show();
    view->setContentOffsetInDuration(Vec2(-120, -40), 0.5f);
    runFrames(10);
    const Vec2 halfway = view->getContentOffset();
    EXPECT_GT(halfway.x, -120);
    EXPECT_LT(halfway.x, 0);
    // Ten frames have run; the bound leaves room for one without a report.
    EXPECT_GE(watcher.scrolls, 9);
    runFrames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-120, -40));
    const int reported = watcher.scrolls;
    runFrames(5);
    EXPECT_EQ(watcher.scrolls, reported);  // no more reports once arrived
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongItsDirectionAndBouncesBack) {
    ScrollView* view = show();
    view->setDirection(ScrollViewDirection::HORIZONTAL);
    Finger f;
    f.down(80, 50);
    EXPECT_TRUE(view->isDragging());
    // The finger moves by (-30, 20), but only the horizontal part counts in this direction.
    f.move(50, 70);
    EXPECT_EQ(view->getContentOffset(), Vec2(-30, 0));
    EXPECT_TRUE(view->isTouchMoved());
    // 40 to the right takes the offset from -30 to 10, beyond the limit of 0. Bouncing allows this
    // while the finger is down, and the frames after the lift bring it back.
    f.move(90, 70);  // pulled past the left edge
    EXPECT_EQ(view->getContentOffset(), Vec2(10, 0));
    f.up();
    EXPECT_FALSE(view->isDragging());
    runFrames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // A touch outside the view is not the view's.
    f.down(150, 50);
    EXPECT_FALSE(view->isDragging());
    f.up();
}

TEST_F(ScrollViewTest, AFlickCarriesOnAndStopsWithinTheLimits) {
    ScrollView* view = show();
    view->setDirection(ScrollViewDirection::VERTICAL);
    // Starts at the lower vertical limit, which leaves the flick 100 units of travel before it
    // reaches 0.
    view->setContentOffset(Vec2(0, -100));
    Finger f;
    // Two moves in the same direction give the release a speed to carry on with.
    f.down(50, 20);
    f.move(50, 30);
    f.move(50, 40);
    f.up();
    const float released = view->getContentOffset().y;
    runFrames(3);
    EXPECT_GT(view->getContentOffset().y, released);  // still moving up
    runFrames(120);
    EXPECT_EQ(view->getContentOffset().y, 0);  // came to rest at the top edge
    EXPECT_EQ(view->getContentOffset().x, 0);
}

TEST_F(ScrollViewTest, ZoomKeepsTheViewCentreAndStaysInItsRange) {
    ScrollView* view = show();
    view->setMinScale(0.5f);
    view->setMaxScale(2);
    view->setZoomScale(2);
    EXPECT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(watcher.zooms, 1);
    // The content point under the view's centre (50, 50) stays there: it is now at twice the scale.
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, -50));
    // Above the maximum of 2, so the scale is clamped and stays there.
    view->setZoomScale(10);
    EXPECT_EQ(view->getZoomScale(), 2);
    view->setZoomScaleInDuration(0.5f, 0.25f);
    runFrames(30);
    EXPECT_EQ(view->getZoomScale(), 0.5f);
}

TEST_F(ScrollViewTest, TwoFingersMovingApartZoomIn) {
    ScrollView* view = show();
    view->setMaxScale(3);
    Finger a(1), b(2);
    a.down(40, 50);
    b.down(60, 50);
    EXPECT_FALSE(view->isDragging());  // a pinch, not a drag
    b.move(80, 50);                    // 20 apart, now 40
    EXPECT_NEAR(view->getZoomScale(), 2, 1e-4);
    EXPECT_GE(watcher.zooms, 1);
    a.up();
    b.up();
    // A third finger during a pinch is not taken.
    a.down(40, 50);
    b.down(60, 50);
    Finger c(3);
    // Fingers a and b hold still from here on, so any change of scale would have to come from this
    // one.
    c.down(50, 50);
    c.move(90, 90);
    EXPECT_NEAR(view->getZoomScale(), 2, 1e-4);
    a.up();
    b.up();
    c.up();
}

TEST_F(ScrollViewTest, TouchesOnHiddenOrZeroSizeViewsAreNotTaken) {
    ScrollView* view = show();
    view->setVisible(false);
    Finger f;
    f.down(50, 50);
    EXPECT_FALSE(view->isDragging());
    f.up();
    ScrollView* nothing = ScrollView::create(Size(0, 0));
    scene->addChild(nothing);
    // The touch lands exactly on the empty view's corner, where a bounds check that includes its
    // edges would accept it. The first view is still hidden and cannot take the touch instead.
    f.down(0, 0);
    f.move(5, 5);
    f.up();
    EXPECT_EQ(nothing->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(nothing->isDragging());
}

}  // namespace
