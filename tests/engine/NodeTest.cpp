/*
 * Exercises the scene node on its own, without a director or a running scene: child order and
 * ownership, coordinate conversion, and the cascade of opacity and colour. Nodes come from
 * create() already autoreleased, so a test only retains what must outlive a drain of the pool. The
 * expected positions and colours are worked out by hand from the values set just before them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"

using namespace qe;

namespace {

class NodeTest : public ::testing::Test {
protected:
    // Releases the autoreleased nodes of one test before the next begins.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

// Lists the children's tags in the order getChildren gives them, which is how the tests observe
// sorting. The cast is unchecked, as the array holds its elements as Ref.
std::vector<int> tagsOf(Node* parent) {
    std::vector<int> tags;
    for (Ref* child : *parent->getChildren()) tags.push_back(static_cast<Node*>(child)->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrivalAndReorderingCountsAsANewArrival) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), -1, 20);
    parent->addChild(Node::create(), 1, 30);
    parent->addChild(Node::create(), 0, 40);
    // Z orders -1, 0, 1, 1 give 20, 40, then 10 before 30, because 10 arrived first.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 40, 10, 30}));
    parent->getChildByTag(10)->setZOrder(1);  // same z, later arrival: goes after 30
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 40, 30, 10}));
    parent->removeChildByTag(40);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 30, 10}));
    EXPECT_EQ(parent->getChildByTag(40), nullptr);
}

TEST_F(NodeTest, SortingKeepsChildrenThatOnlyTheParentHolds) {
    Node* parent = Node::create();
    // Keeps the parent alive through the drain below, which drops the reference that create() left
    // to the pool.
    parent->retain();
    parent->addChild(Node::create(), 5, 10);
    parent->addChild(Node::create(), 0, 20);
    parent->addChild(Node::create(), 2, 30);
    // Drained: the parent's array is the children's only owner when they are sorted.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{20, 30, 10}));
    // A count of 1 means sorting neither dropped nor leaked a reference. A sort that let go of a
    // child while moving it would have destroyed it here.
    for (Ref* child : *parent->getChildren()) EXPECT_EQ(child->getReferenceCount(), 1u);
    // The last reference to the parent; its children go with it.
    parent->release();
}

TEST_F(NodeTest, TransformsComposeAnchorScaleRotationAndParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The anchor (content centre) sits at the position, scaled by the parent.
    Vec2 centre = child->convertToWorldSpace(Vec2(10, 5));
    // The anchor point (10, 5) lies at the child's position (10, 10), so the world point is 100 +
    // 2 * 10 = 120 across and 50 + 2 * 10 = 70 up.
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 70, 1e-4);
    Vec2 back = child->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);

    // Clockwise rotation by 90 degrees turns the local +x axis to world -y.
    child->setRotation(90);
    // Subtracting two converted points cancels the translation and leaves the direction. Its
    // length is 2 because the parent's scale still applies.
    Vec2 right = child->convertToWorldSpaceAR(Vec2(1, 0)) - child->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_NEAR(right.x, 0, 1e-4);
    EXPECT_NEAR(right.y, -2, 1e-4);
    // The box is in the parent's space, so the parent's scale of 2 is not in it: 20 x 10 turned by
    // a quarter becomes 10 x 20.
    Rect box = child->boundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 20, 1e-4);
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheLowerLeftCornerAtThePosition) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(true);
    node->setPosition(5, 5);
    // If the centre anchor counted, the origin would be 5 - 20 = -15 on both axes.
    EXPECT_EQ(node->boundingBox().origin, Vec2(5, 5));
}

TEST_F(NodeTest, TouchesConvertIntoNodeSpace) {
    Node* node = Node::create();
    node->setPosition(30, 40);
    Touch* touch = Touch::create(1, Vec2(35, 42));
    EXPECT_EQ(node->convertTouchToNodeSpace(touch), Vec2(5, 2));
}

TEST_F(NodeTest, CascadingOpacityAndColourReachChildrenOnlyWhenEnabled) {
    NodeRGBA* parent = NodeRGBA::create();
    NodeRGBA* child = NodeRGBA::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    // Cascading is off at first, so the parent's 128 leaves the child alone.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Set again after cascading was enabled, so that the value is passed down.
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    // Integer division: 200 * 128 / 255 = 100. The child's own opacity stays 200, so the cascade
    // can be computed anew when the parent changes.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(child->getOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    // Premultiplied drawing scales the colour by the displayed opacity.
    EXPECT_EQ(child->getDrawColor(), Color4B(100, 0, 50, 100));

    NodeRGBA* late = NodeRGBA::create();
    parent->addChild(late);
    // A child added later takes on the parent's current state: 255 * 128 / 255 = 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

}  // namespace
