/*
 * Checks by pixel colour that a scissor node clips its children to its own rectangle, following
 * the parent's scale and its own anchor point. The tests fill the node with a red layer larger
 * than the clip and probe pixels on both sides of the edges over a blue frame. The last test draws
 * nothing and covers the report for an own scale and the debug layer.
 */
#include <gtest/gtest.h>

#include "Classes/CustomNodes/ScissorNode.h"
#include "engine/base/MessageBox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/GLTest.h"

using qe::Color4B;

namespace {

const Color4B kBackground(0, 0, 255, 255);
const Color4B kRed(255, 0, 0, 255);

class ScissorNodeTest : public qtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        qe::MessageBox::clearLog();
    }
    void draw(qe::Node* root) {
        beginFrame(kBackground);
        root->visit(qe::Renderer::getInstance(), qe::AffineTransform::identity());
        endFrame();
    }
    // A red layer covering the whole frame, clipped by `scissor`.
    static void fillRed(ScissorNode* scissor) {
        // Starting at -32 with a side of 64, the layer reaches past the clip rectangle on all
        // sides in both drawing tests. The red edges seen are therefore made by clipping, not by
        // the layer's end.
        qe::LayerColor* red = qe::LayerColor::create(kRed, 64, 64);
        red->setPosition(-32, -32);
        scissor->addChild(red);
    }
};

// The 16 × 12 rectangle doubles to 32 × 24, so red runs from 12 to 43 across and from 10 to 33 up.
// The probes take the corner pixels and the first pixel beyond each edge.
TEST_F(ScissorNodeTest, ClipsToTwiceItsSizeUnderAParentScaledByTwo) {
    qe::Node* parent = qe::Node::create();
    parent->setPosition(8, 8);
    parent->setScale(2);
    ScissorNode* scissor = ScissorNode::create();
    scissor->setContentSize(qe::Size(16, 12));
    scissor->setPosition(2, 1);
    fillRed(scissor);
    parent->addChild(scissor);
    draw(parent);
    // On screen: from (8 + 4, 8 + 2), 32 × 24.
    EXPECT_TRUE(qtest::colorNear(pixelAt(12, 10), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(43, 33), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(11, 20), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(44, 20), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(20, 9), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(20, 34), kBackground));
    // Clipping must be off again after the visit, or later drawing would be cut as well.
    EXPECT_FALSE(qe::Renderer::getInstance().isScissorEnabled());
    EXPECT_TRUE(qe::MessageBox::log().empty());
}

// Half of 20 lies on either side of 32, so the clip runs from 22 to 42. The probes at 21 and 43
// fall just outside it.
TEST_F(ScissorNodeTest, TheAnchorMovesTheClipRectangle) {
    ScissorNode* scissor = ScissorNode::create();
    EXPECT_EQ(scissor->getContentSize(), qe::Size(50, 50));
    scissor->setContentSize(qe::Size(20, 20));
    scissor->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    scissor->setPosition(32, 32);
    fillRed(scissor);
    draw(scissor);
    EXPECT_TRUE(qtest::colorNear(pixelAt(23, 23), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(40, 40), kRed));
    EXPECT_TRUE(qtest::colorNear(pixelAt(21, 32), kBackground));
    EXPECT_TRUE(qtest::colorNear(pixelAt(32, 43), kBackground));
}

// A scale of 1 passes silently. A scale of 2 is reported but still takes effect, as getScale()
// shows.
TEST_F(ScissorNodeTest, AnOwnScaleIsReportedAndTheDebugLayerComesOnce) {
    ScissorNode* scissor = ScissorNode::create();
    scissor->setScale(1);
    EXPECT_TRUE(qe::MessageBox::log().empty());
    {
        qtest::ExpectMessageBox reported("Assert error", "function:setScale ", 1);
        scissor->setScale(2);
    }
    ASSERT_EQ(qe::MessageBox::log().size(), 1u);
    EXPECT_EQ(qe::MessageBox::log()[0].title, "Assert error");
    EXPECT_EQ(scissor->getScale(), 2);

    scissor->setisDebug(true);
    // The second call must not add another layer, which the child count of 1 confirms; switching
    // off removes the layer.
    scissor->setisDebug(true);
    EXPECT_TRUE(scissor->getisDebug());
    EXPECT_EQ(scissor->getChildrenCount(), 1u);
    scissor->setisDebug(false);
    EXPECT_EQ(scissor->getChildrenCount(), 0u);
}

}  // namespace
