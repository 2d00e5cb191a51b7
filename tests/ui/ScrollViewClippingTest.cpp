/*
 * Draws scroll views and reads pixels back to check where their content shows and where it is cut
 * off. Each draw starts from an opaque black frame and visits the node tree from the identity
 * transform, so black means that nothing was drawn there. Boxes of one colour serve as scrolled
 * content and as neighbours that the clip must not touch.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/GLTest.h"

using namespace qe;
using qtest::colorNear;

namespace {

// A node filling its content rectangle with its colour.
class Box : public NodeRGBA {
public:
    static Box* create(const Size& size, const Color3B& colour) {
        auto* box = new Box();
        box->setContentSize(size);
        box->setColor(colour);
        box->autorelease();
        return box;
    }
    void draw(Renderer& renderer, const AffineTransform& toWorld) override {
        const Size& s = getContentSize();
        const Color4B c = getDrawColor();
        auto corner = [&](float x, float y) {
            const Vec2 p = toWorld.apply(Vec2(x, y));
            return V2F_C4B_T2F{p.x, p.y, c, 0, 0};
        };
        // Corners in the order top left, bottom left, top right, bottom right, with y growing
        // upwards.
        Quad q{corner(0, s.height), corner(0, 0), corner(s.width, s.height), corner(s.width, 0)};
        renderer.drawQuads(&q, 1, nullptr, nullptr, BlendFunc::ALPHA_PREMULTIPLIED);
    }
};

class ScrollViewClippingTest : public qtest::GLTest {
protected:
    void draw(Node* node) {
        beginFrame(Color4B(0, 0, 0, 255));
        node->visit(Renderer::getInstance(), AffineTransform::identity());
        endFrame();
    }
};

TEST_F(ScrollViewClippingTest, ContentIsDrawnOnlyInsideTheView) {
    // A 20 × 20 view at (10, 10) on a 64 × 64 green board, scrolled by (-5, -5).
    ScrollView* view = ScrollView::create(Size(20, 20));
    view->setPosition(Vec2(10, 10));
    view->getContainer()->addChild(Box::create(Size(64, 64), Color3B(0, 255, 0)));
    view->setContentSize(Size(64, 64));
    // The board now spans 5..69 on both axes and the view 10..30. It reaches past the view on
    // every side, so black around the view can only come from clipping.
    view->setContentOffset(Vec2(-5, -5));
    draw(view);
    const Color4B green(0, 255, 0, 255), black(0, 0, 0, 255);
    // 10 and 29 are the first and last pixels inside the view, while 9 and 30 are the nearest ones
    // outside.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), green));
    EXPECT_TRUE(colorNear(pixelAt(29, 29), green));
    EXPECT_TRUE(colorNear(pixelAt(9, 15), black));
    EXPECT_TRUE(colorNear(pixelAt(30, 15), black));
    EXPECT_TRUE(colorNear(pixelAt(15, 30), black));
    EXPECT_TRUE(colorNear(pixelAt(15, 9), black));

    // The clip moves and scales with the view's parents.
    Node* parent = Node::create();
    parent->setScale(2);
    parent->addChild(view);
    view->setPosition(Vec2(2, 2));  // the view covers 4..44 on screen
    draw(parent);
    EXPECT_TRUE(colorNear(pixelAt(4, 4), green));
    EXPECT_TRUE(colorNear(pixelAt(43, 43), green));
    EXPECT_TRUE(colorNear(pixelAt(45, 20), black));
    EXPECT_TRUE(colorNear(pixelAt(3, 20), black));

    // Without clipping the board covers the frame; nothing drawn after the view is clipped.
    view->setClippingToBounds(false);
    Box* after = Box::create(Size(4, 4), Color3B(255, 0, 0));
    after->setPosition(Vec2(28, 28));  // 56..64 on screen, outside the view
    parent->addChild(after);
    draw(parent);
    EXPECT_TRUE(colorNear(pixelAt(50, 20), green));
    view->setClippingToBounds(true);
    draw(parent);
    // The box is drawn after the view and lies outside it, so it shows only if the view lifts its
    // clip when it is done.
    EXPECT_TRUE(colorNear(pixelAt(58, 58), Color4B(255, 0, 0, 255)));
    EXPECT_FALSE(Renderer::getInstance().isScissorEnabled());
}

TEST_F(ScrollViewClippingTest, AZeroSizeViewDrawsNothingAndLeavesTheRestAlone) {
    Node* root = Node::create();
    ScrollView* view = ScrollView::create(Size(0, 0));
    view->getContainer()->addChild(Box::create(Size(64, 64), Color3B(0, 255, 0)));
    root->addChild(view);
    Box* beside = Box::create(Size(8, 8), Color3B(0, 0, 255));
    beside->setPosition(Vec2(40, 40));
    root->addChild(beside);
    draw(root);
    // The board would cover this pixel, so an empty clip must hide everything rather than count as
    // no clip.
    EXPECT_TRUE(colorNear(pixelAt(10, 10), Color4B(0, 0, 0, 255)));
    // Inside the blue box, which spans 40..48: the empty clip does not carry over to the next
    // sibling.
    EXPECT_TRUE(colorNear(pixelAt(44, 44), Color4B(0, 0, 255, 255)));
}

}  // namespace
