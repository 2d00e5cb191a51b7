/*
 * Exercises a 100 × 100 scroll view over a 400 × 400 container: which children it draws, how it
 * answers visibility queries, how one animated scroll replaces another and how far bouncing widens
 * its limits. The fixture puts the view in a running scene, collects draw counts by node name in
 * one map and gathers scroll-stop notifications in a list. The drawing test calls visit() itself
 * and runs no frame after adding nodes, so the counts come from those calls alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace qe;

namespace {

// A node that counts how often it is drawn.
class Drawn : public Node {
public:
    // The node only borrows the log, so the map must outlive its drawing. It comes back
    // autoreleased and needs a parent to stay alive.
    static Drawn* create(const Rect& rect, std::map<std::string, int>* log, std::string name) {
        auto* n = new Drawn();
        n->setPosition(rect.origin);
        n->setContentSize(rect.size);
        n->log_ = log;
        n->name_ = std::move(name);
        n->autorelease();
        return n;
    }
    void draw(Renderer&, const AffineTransform&) override { ++(*log_)[name_]; }

private:
    std::map<std::string, int>* log_ = nullptr;
    std::string name_;
};

class CustomScrollViewTest : public qtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        view = CustomScrollView::create(Size(100, 100));
        view->getContainer()->setContentSize(Size(400, 400));
        view->setClippingToBounds(false);  // drawing is counted, not rendered
        scene->addChild(view);
        runFrames(1);
        // Registered after the first frame, so the list holds only notifications sent while a test
        // body runs.
        NotificationCenter::getInstance()->addObserver(
            &observer, [this](Ref* object) { stops.push_back(object); }, CCSCROLL_STOP_ANIMATION_NOTIFICATION);
    }
    void TearDown() override {
        // The callback captures the fixture, so it has to be unregistered before the fixture goes
        // away.
        NotificationCenter::getInstance()->removeAllObservers(&observer);
        EngineTest::TearDown();
    }
    Node* add(const Rect& rect, const std::string& name, Node* parent = nullptr) {
        Node* n = Drawn::create(rect, &drawn, name);
        (parent ? parent : view->getContainer())->addChild(n);
        return n;
    }

    // Has no behaviour of its own; its address is the key under which the callback is registered
    // and later removed.
    class Observer : public Ref {
    } observer;
    Scene* scene = nullptr;
    CustomScrollView* view = nullptr;
    std::map<std::string, int> drawn;
    std::vector<Ref*> stops;
};

// At offset 0 the view shows 0 to 100 on both axes, edges included, so a node starting at 100 is
// drawn and one at 101 is not. The child at -250 inside a parent at 300 lands on 50, in sight
// although its parent is not.
TEST_F(CustomScrollViewTest, DrawsOnlyNodesInSightButVisitsTheChildrenOfHiddenOnes) {
    add(Rect(10, 10, 20, 20), "inside");
    add(Rect(100, 0, 10, 10), "sharing the right edge");
    add(Rect(101, 0, 10, 10), "just beyond");
    Node* far = add(Rect(300, 300, 10, 10), "far parent");
    add(Rect(-250, -250, 10, 10), "child of far, in sight", far);
    add(Rect(0, 0, 0, 0), "empty");
    view->visit(Renderer::getInstance(), AffineTransform::identity());
    // A node that was not drawn has no entry at all, so comparing whole maps also proves which
    // nodes were skipped.
    EXPECT_EQ(drawn, (std::map<std::string, int>{
                         {"inside", 1}, {"sharing the right edge", 1}, {"child of far, in sight", 1}}));

    // Scrolled 100 to the left, the far parent's child leaves and the one beyond enters.
    drawn.clear();
    // The view now shows container x from 100 to 200: "inside" (10 to 30) and the child (50 to 60)
    // drop out, and the node at 101 comes in.
    view->setContentOffset(Vec2(-100, 0));
    view->visit(Renderer::getInstance(), AffineTransform::identity());
    EXPECT_EQ(drawn, (std::map<std::string, int>{{"sharing the right edge", 1}, {"just beyond", 1}}));
}

TEST_F(CustomScrollViewTest, ChildVisibilityFollowsTheZoom) {
    Node* right = add(Rect(120, 10, 10, 10), "right");
    EXPECT_FALSE(view->_isChildNodeVisible(right));
    view->setMinScale(0.5f);
    view->setZoomScale(0.5f);  // shows twice as much of the container
    // Pins the offset so the result does not depend on where zooming left the container. The
    // node's 120 to 130 then shows at 60 to 65.
    view->setContentOffset(Vec2(0, 0));
    EXPECT_TRUE(view->_isChildNodeVisible(right));
    EXPECT_TRUE(view->_isChildNodeVisible(view->getContainer()));
}

struct FullVisibilityCase {
    Rect node;
    Vec2 offset;
    bool full;
};

// A node counts as fully visible only if its edges lie strictly inside the view. Width 98 from 1
// ends at 99 and passes; width 99 ends at 100 and fails. A node at 150 moved by -150 starts at
// exactly 0 and fails too.
TEST_F(CustomScrollViewTest, FullVisibilityIsStrict) {
    const FullVisibilityCase cases[] = {
        {Rect(1, 1, 98, 98), Vec2(0, 0), true},
        {Rect(0, 0, 100, 100), Vec2(0, 0), false},  // exactly filling the view
        {Rect(1, 1, 99, 50), Vec2(0, 0), false},    // touching the right edge
        {Rect(150, 20, 10, 10), Vec2(0, 0), false},
        {Rect(150, 20, 10, 10), Vec2(-100, 0), true},
        {Rect(150, 20, 10, 10), Vec2(-150, 0), false},  // on the left edge
    };
    for (const FullVisibilityCase& c : cases) {
        Node* n = add(c.node, "n");
        view->setContentOffset(c.offset);
        EXPECT_EQ(view->isNodeFullVisible(n), c.full)
            << c.node.origin.x << "," << c.node.origin.y << " offset " << c.offset.x;
        n->removeFromParent();
    }
}

TEST_F(CustomScrollViewTest, ASecondAnimatedScrollCancelsTheFirst) {
    view->setContentOffsetInDuration(Vec2(-200, 0), 0.5f);
    runFrames(10);
    // Shows that the first scroll was really under way, so the next call interrupts it.
    EXPECT_LT(view->getContentOffset().x, 0);
    view->setContentOffsetInDuration(Vec2(0, -50), 0.2f);
    runFrames(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -50));
    // The two scrolls together yield one notification, with the view as its object.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0], view);
}

// The bounce share is taken of the view's side: 0.2 × 100 = 20. Flags combine with OR, a maximum
// grows and a minimum shrinks, and the axes not named keep their limits.
TEST_F(CustomScrollViewTest, BounceDirectionWidensTheNamedLimits) {
    const Vec2 max = view->maxContainerOffset(), min = view->minContainerOffset();
    view->setBounceDirection(0, 0.2f);
    EXPECT_EQ(view->maxContainerOffset(), max);
    EXPECT_EQ(view->minContainerOffset(), min);
    view->setBounceDirection(CustomScrollView::BOUNCE_MAX_X | CustomScrollView::BOUNCE_MIN_Y, 0.2f);
    EXPECT_EQ(view->maxContainerOffset(), max + Vec2(20, 0));
    EXPECT_EQ(view->minContainerOffset(), min - Vec2(0, 20));
}

}  // namespace
