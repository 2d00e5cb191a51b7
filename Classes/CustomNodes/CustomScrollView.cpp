/*
 * Scrolls content while drawing only the nodes that overlap the view. Each visit stores the view's
 * world rectangle in viewInWorld_, then walks the tree recursively, testing nodes against it.
 * Animated scrolls run as a tagged action on the container, with a scheduled tick beside it that
 * calls scrolled() until the action's last step ends both. The offset limits are the base class's,
 * widened by two stored margins.
 */
#include "Classes/CustomNodes/CustomScrollView.h"

#include "Classes/CustomNodes/ScissorNode.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/SpriteBatchNode.h"

const char* const CCSCROLL_STOP_ANIMATION_NOTIFICATION = "CCSCROLL_STOP_ANIMATION_NOTIFICATION";

namespace {
// Tag of the container's animated scroll; a new one stops the running one by it.
constexpr int kAnimatedScrollActionTag = 1;
}  // namespace

CustomScrollView* CustomScrollView::create() {
    auto* view = new CustomScrollView();
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CustomScrollView* CustomScrollView::create(const qe::Size& viewSize, qe::Node* container) {
    auto* view = new CustomScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CustomScrollView::~CustomScrollView() {
    // The animated scroll's last step calls back into this view.
    if (getContainer()) getContainer()->stopActionByTag(kAnimatedScrollActionTag);
}

bool CustomScrollView::init() { return qe::ScrollView::init(); }

void CustomScrollView::visit(qe::Renderer& renderer, const qe::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const qe::AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    // Set before any child is visited, because manualVisitChild tests against it all the way down
    // the tree.
    viewInWorld_ = world.applyToRect(qe::Rect(qe::Vec2(), getViewSize()));
    beforeDraw(renderer, world);
    qe::Array* children = getChildren();
    size_t i = 0;
    // Children with a negative z order go beneath the view's own drawing. Both loops share i, so
    // the second resumes at the child that stopped the first.
    for (; i < children->count(); ++i) {
        auto* child = static_cast<qe::Node*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0) break;
        manualVisitChild(child, renderer, world);
    }
    draw(renderer, world);
    for (; i < children->count(); ++i)
        manualVisitChild(static_cast<qe::Node*>(children->objectAtIndex(i)), renderer, world);
    afterDraw(renderer);
}

void CustomScrollView::manualVisitChild(qe::Node* node, qe::Renderer& renderer,
                                        const qe::AffineTransform& parentToWorld) {
    if (!node->isVisible()) return;
    // Nodes that draw their children themselves (a batch is always drawn whole, a nested scroll
    // view or scissor node clips) keep their own visit.
    if (dynamic_cast<qe::SpriteBatchNode*>(node) || dynamic_cast<qe::ScrollView*>(node) ||
        dynamic_cast<ScissorNode*>(node)) {
        // Passes the parent's transform, not the node's own: visit() applies the node's transform
        // itself, and it would otherwise count twice.
        node->visit(renderer, parentToWorld);
        return;
    }
    const qe::AffineTransform world = parentToWorld.concat(node->nodeToParentTransform());
    qe::Array* children = node->getChildren();  // sorted
    size_t i = 0;
    for (; i < children->count(); ++i) {
        auto* child = static_cast<qe::Node*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0) break;
        manualVisitChild(child, renderer, world);
    }
    // Only this node's own drawing is skipped. Its children were or will be visited regardless,
    // since they may reach into view from a parent that is outside it or has no size.
    if (isShownInView(node, world, viewInWorld_)) node->draw(renderer, world);
    for (; i < children->count(); ++i)
        manualVisitChild(static_cast<qe::Node*>(children->objectAtIndex(i)), renderer, world);
}

bool CustomScrollView::_isChildNodeVisible(qe::Node* node) const {
    if (!node) return false;
    // Worked out afresh because viewInWorld_ is current only during a visit, while this may be
    // called at other times.
    const qe::Rect viewInWorld = nodeToWorldTransform().applyToRect(qe::Rect(qe::Vec2(), getViewSize()));
    return isShownInView(node, node->nodeToWorldTransform(), viewInWorld);
}

bool CustomScrollView::isShownInView(qe::Node* node, const qe::AffineTransform& nodeToWorld,
                                     const qe::Rect& viewInWorld) const {
    if (dynamic_cast<qe::SpriteBatchNode*>(node) || node == getContainer()) return true;
    const qe::Size& size = node->getContentSize();
    // A node without area has nothing to compare, so it counts as not shown; this also applies to
    // plain grouping nodes, whose children are still visited.
    if (size.width == 0 || size.height == 0) return false;
    // Compared in world space, so the container's zoom and any scaled ancestor count.
    return nodeToWorld.applyToRect(qe::Rect(qe::Vec2(), size)).intersectsRect(viewInWorld);
}

bool CustomScrollView::isNodeFullVisible(qe::Node* node) const {
    if (!node) return false;
    const float zoom = getZoomScale();
    const qe::Vec2 offset = getContentOffset();
    // The view's rectangle in the container's own coordinates: undo the offset, then the zoom.
    // With offset x -200, zoom 2 and a view 400 wide, it runs from x 100 to 300.
    const qe::Rect view(-offset.x / zoom, -offset.y / zoom, getViewSize().width / zoom, getViewSize().height / zoom);
    const qe::Rect box = node->boundingBox();
    // Strict comparisons: a node whose edge lies exactly on the view's edge does not count as
    // fully visible.
    return box.getMaxX() < view.getMaxX() && box.getMaxY() < view.getMaxY() && box.getMinX() > view.getMinX() &&
           box.getMinY() > view.getMinY();
}

void CustomScrollView::setContentOffsetInDuration(const qe::Vec2& offset, float seconds) {
    qe::Node* container = getContainer();
    // Stopping the old action before it finishes also drops its closing callback, so a replaced
    // scroll posts no notification and cannot unschedule the new one's tick.
    container->stopActionByTag(kAnimatedScrollActionTag);
    qe::Action* scroll =
        qe::Sequence::create({qe::MoveTo::create(seconds, offset),
                              qe::CallFunc::create([this]() { stoppedAnimatedScroll(getContainer()); })});
    scroll->setTag(kAnimatedScrollActionTag);
    container->runAction(scroll);
    // The action moves the container directly, so this tick is what calls scrolled() along the
    // way.
    schedule(&CustomScrollView::performedAnimatedScroll);
}

void CustomScrollView::performedAnimatedScroll(float) {
    if (isDragging()) {
        unschedule(&CustomScrollView::performedAnimatedScroll);
        return;
    }
    scrolled();
}

void CustomScrollView::stoppedAnimatedScroll(qe::Node*) {
    // Unscheduled before the notification goes out, so a listener that starts another scroll keeps
    // its tick. The scrolled() call in between reports the final position.
    unschedule(&CustomScrollView::performedAnimatedScroll);
    scrolled();
    qe::NotificationCenter::getInstance()->postNotification(CCSCROLL_STOP_ANIMATION_NOTIFICATION, this);
}

void CustomScrollView::setBounceDirection(int directionMask, float ratio) {
    if (!getContainer()) return;
    const qe::Size& view = getViewSize();
    // Each call replaces all four margins, and a side missing from the mask goes back to 0. For a
    // view 400 wide, ratio 0.25 with BOUNCE_MAX_X | BOUNCE_MIN_X gives 100 on both x sides and 0
    // on y. The margins are stored as lengths, so a later change of view size needs another call.
    extraMaxOffset_ = qe::Vec2(directionMask & BOUNCE_MAX_X ? view.width * ratio : 0,
                               directionMask & BOUNCE_MAX_Y ? view.height * ratio : 0);
    extraMinOffset_ = qe::Vec2(directionMask & BOUNCE_MIN_X ? view.width * ratio : 0,
                               directionMask & BOUNCE_MIN_Y ? view.height * ratio : 0);
}

qe::Vec2 CustomScrollView::maxContainerOffset() const { return qe::ScrollView::maxContainerOffset() + extraMaxOffset_; }

// Subtracted here and added for the maximum, so both margins widen the range: -500 to 0 with
// margins of 100 becomes -600 to 100.
qe::Vec2 CustomScrollView::minContainerOffset() const { return qe::ScrollView::minContainerOffset() - extraMinOffset_; }
