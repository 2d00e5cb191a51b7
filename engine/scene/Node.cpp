/*
 * Keeps a tree of nodes and drives it. Adding or removing a child updates the child array, the
 * parent link and, when the parent is running, the child's enter and exit handlers. Geometry
 * setters store a value and mark the local transform stale; it is rebuilt on the next read, while
 * world transforms are multiplied up the parent chain on each call. Drawing starts at visit, which
 * sorts the children before walking them. Actions and timed callbacks go to the shared
 * ActionManager and Scheduler under the node's pointer, paused until onEnter resumes them.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>
#include <algorithm>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/input/Touch.h"

namespace qe {

namespace {
// Shared by all nodes and raised on each insert or reorder, so siblings never tie. It starts at 1,
// leaving 0 for nodes not yet placed under a parent.
unsigned long long nextOrderOfArrival = 1;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() : children_(Array::create()) { children_->retain(); }

Node::~Node() {
    // Scheduled and running nodes are retained by the scheduler and the action manager, so a node
    // only dies once both have let it go; its children lose their parent with it.
    for (Ref* child : *children_) static_cast<Node*>(child)->parent_ = nullptr;
    children_->release();
    releaseAndNull(userObject_);
}

// --- children

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (!QE_ASSERT(!child->parent_, "Node::addChild: the child already has a parent; ignored")) return;
    child->tag_ = tag;
    insertChild(child, zOrder);
    // Set before onChildAdded and onEnter, whose handlers may ask the child for its parent.
    child->parent_ = this;
    onChildAdded(child);
    // A running parent has already had its own onEnter, so a late child is entered here. Under a
    // stopped parent the child waits until that parent enters.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Writes zOrder_ directly, since the child has no parent yet to re-sort it. The new arrival number
// places it after siblings of equal z-order.
void Node::insertChild(Node* child, int zOrder) {
    reorderDirty_ = true;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_->addObject(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Expects a child of this node. The extra retain keeps it alive once the array lets go of it, and
// the exit handlers run while parent_ is still set, so they can reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    child->retain();
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and callbacks stay registered but paused, so the node can be added
    // again later and carry on.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_->removeObject(child);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Looks at the array afresh each round, so changes made by exit handlers are taken into account.
// It calls detachChild directly, so an override of removeChild is not run for these children.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_->empty()) detachChild(static_cast<Node*>(children_->lastObject()), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Takes a new arrival number even when the z-order stays the same. With A and B both at 0,
// reorderChild(A, 0) makes A draw after B.
void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    reorderDirty_ = true;
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->zOrder_ = zOrder;
}

// Without a parent the value is just stored; the addChild overload that takes only a child uses it
// later.
void Node::setZOrder(int zOrder) {
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

Array* Node::getChildren() {
    sortAllChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes all carry kInvalidTag, so searching for it would return an arbitrary one.
    if (tag == kInvalidTag) return nullptr;
    for (Ref* child : *children_)
        if (static_cast<Node*>(child)->tag_ == tag) return static_cast<Node*>(child);
    return nullptr;
}

void Node::sortAllChildren() {
    if (!reorderDirty_) return;
    // Children with z-orders 0, 0, -1 and arrivals 5, 6, 7 come out as 7, 5, 6.
    children_->sortObjects([](Ref* a, Ref* b) {
        auto* na = static_cast<Node*>(a);
        auto* nb = static_cast<Node*>(b);
        if (na->zOrder_ != nb->zOrder_) return na->zOrder_ < nb->zOrder_;
        return na->orderOfArrival_ < nb->orderOfArrival_;
    });
    reorderDirty_ = false;
}

// --- geometry

void Node::setPosition(const Vec2& position) {
    position_ = position;
    setDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    setDirty();
}

// The anchor in points is a fraction of the size, so a resize also invalidates the transform.
void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    setDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    setDirty();
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    setDirty();
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    setDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    setDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    setDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    setDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    setDirty();
}

// concat applies its argument first, so a point is moved by the anchor, then skewed, scaled,
// rotated and placed. With size 100x50, anchor (0.5, 0.5), scale 2 and position (200, 100), the
// corner (0, 0) goes to (-50, -25), then (-100, -50), then (100, 50).
const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    Vec2 anchorInPoints = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Cancels the anchor shift made below: at scale 1 without rotation, the lower-left corner
    // lands exactly on position_. Scaling and rotation still turn about the anchor.
    if (ignoreAnchorPointForPosition_) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    // Rotation is clockwise on screen, i.e. negative in the mathematical sense.
    float radians = -rotation_ * kDegreesToRadians;
    float c = std::cos(radians), s = std::sin(radians);
    // For 90 degrees at scale 1, c is 0 and s is -1, so (1, 0) maps to (0, -1), a clockwise turn
    // with y pointing up.
    AffineTransform t = AffineTransform::make(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y);
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew = AffineTransform::make(1, std::tan(skewY_ * kDegreesToRadians),
                                                     std::tan(skewX_ * kDegreesToRadians), 1, 0, 0);
        t = t.concat(skew);
    }
    // Move the anchor point to the origin before scaling and rotating.
    t = t.concat(AffineTransform::make(1, 0, 0, 1, -anchorInPoints.x, -anchorInPoints.y));
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

// Each ancestor goes on the left, so the node's own transform is applied first and the root's
// last.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// Covers this node's own content size; children reaching outside it are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- lifecycle

// A child's handler may add or remove siblings (or the child itself): the children are taken as
// they are now, each kept alive while its handler runs, and one no longer ours is passed over.
template <class Act>
void Node::forEachChildSafely(Act act) {
    // Children added by a handler are not in this copy. During onEnter they are still entered,
    // because addChild sees running_ already set.
    std::vector<Ref*> children = children_->data();
    for (Ref* c : children) c->retain();
    for (Ref* c : children) {
        auto* child = static_cast<Node*>(c);
        if (child->parent_ == this) act(child);
        c->release();
    }
}

void Node::onEnter() {
    running_ = true;
    forEachChildSafely([](Node* child) {
        // A child added by an earlier sibling's handler, or entered some other way, must not be
        // entered twice.
        if (!child->running_) child->onEnter();
    });
    // Releases what was registered while the node was stopped, after the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their handlers is not entered
    // into a stopping tree.
    running_ = false;
    forEachChildSafely([](Node* child) {
        if (child->running_) child->onExit();
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// --- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, not just this node.
    if (!visible_) return;
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    sortAllChildren();
    size_t i = 0, n = children_->count();
    // The sort puts negative z-orders first, so they draw behind the node. With children at -1, 0
    // and 2 the order is -1, the node itself, 0, 2.
    for (; i < n; ++i) {
        auto* child = static_cast<Node*>(children_->objectAtIndex(i));
        if (child->zOrder_ >= 0) break;
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_->count(); ++i) static_cast<Node*>(children_->objectAtIndex(i))->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument starts the action paused when the node is not running; onEnter resumes it.
    ActionManager::getInstance().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { ActionManager::getInstance().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::getInstance().removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::getInstance().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return ActionManager::getInstance().getActionByTag(tag, this); }

unsigned int Node::numberOfRunningActions() const {
    return ActionManager::getInstance().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback goes through the virtual update, so a subclass only has to override that.
    Scheduler::getInstance().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Scheduler::getInstance().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::scheduleCallback(const std::string& key, Scheduler::Callback callback, float interval, unsigned int repeat,
                            float delay) {
    Scheduler::getInstance().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::unscheduleCallback(const std::string& key) { Scheduler::getInstance().unschedule(this, key); }

void Node::unscheduleAllSelectors() { Scheduler::getInstance().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    Scheduler::getInstance().pauseTarget(this);
    ActionManager::getInstance().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    Scheduler::getInstance().resumeTarget(this);
    ActionManager::getInstance().resumeTarget(this);
}

std::string Node::getDescription() const {
    // Dereferencing this yields the dynamic type, so subclasses are described by their own name.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed here after being copied. On
    // failure it is null, which free accepts.
    std::free(demangled);
    // Strips the namespace at the start only: qe::Sprite becomes Sprite.
    if (name.rfind("qe::", 0) == 0) name = name.substr(4);
    return name;
}

}  // namespace qe
