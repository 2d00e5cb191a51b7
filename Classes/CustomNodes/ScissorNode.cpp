/*
 * Clips by wrapping the inherited visit in a pushed and popped scissor, whose rectangle is the
 * node's content size carried into world space. create hands out an autoreleased node that init
 * has given a default size, and setisDebug builds or drops the debug layer on demand.
 */
#include "Classes/CustomNodes/ScissorNode.h"

#include "engine/base/SoftAssert.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

ScissorNode* ScissorNode::create() {
    auto* node = new ScissorNode();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

ScissorNode::~ScissorNode() {
    if (debugLayer_) debugLayer_->release();
}

bool ScissorNode::init() {
    setContentSize(qe::Size(kDefaultSide, kDefaultSide));
    setisDebug(false);
    return true;
}

void ScissorNode::setScale(float scale) {
    // The clip rectangle is made from the ancestors' scales only.
    QE_SOFT_ASSERT(scale == 1);
    qe::Node::setScale(scale);
}

void ScissorNode::visit(qe::Renderer& renderer, const qe::AffineTransform& parentToWorld) {
    // Leaving before the push keeps pushes and pops paired.
    if (!isVisible()) return;
    const qe::AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    renderer.pushScissor(world.applyToRect(qe::Rect(qe::Vec2(), getContentSize())));
    qe::Node::visit(renderer, parentToWorld);
    renderer.popScissor();
}

void ScissorNode::setisDebug(bool debug) {
    isDebug_ = debug;
    if (debug && !debugLayer_) {
        debugLayer_ = qe::LayerColor::create(qe::Color4B(150, 0, 0, 150));
        // The node's own reference, given back by the destructor or when debugging is switched
        // off.
        debugLayer_->retain();
        const qe::Size& size = debugLayer_->getContentSize();
        // Centres the layer on the node's origin: one of 200 by 100 goes to (-100, -50).
        debugLayer_->setPosition(-size.width / 2, -size.height / 2);
        addChild(debugLayer_);
    } else if (!debug && debugLayer_) {
        debugLayer_->removeFromParent();
        debugLayer_->release();
        debugLayer_ = nullptr;
    }
}
