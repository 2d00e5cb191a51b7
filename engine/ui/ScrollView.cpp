/*
 * Moves a child container beneath a fixed window in answer to drags, flicks, pinches and direct
 * calls. A plain move goes through setContentOffset, which positions the container and calls
 * scrolled(), where a subclass can lay out content and the delegate is told. The touch handlers
 * share touches_, dragging_, touchMoved_ and scrollDistance_; when the last finger lifts after a
 * drag, deaccelerateScrolling carries the motion on per frame, then relocateContainer springs the
 * content back inside its limits. Animated offsets run as a tagged action on the container while a
 * scheduled method does the reporting. The offset and zoom methods use the container unchecked, so
 * init must come first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace qe {

namespace {
// A flick loses this share of its speed every 1/60 s and stops below kStopDistance points a frame.
constexpr float kDecelerationRate = 0.95f;
// A last drag step of 20 points falls to 1 after 59 steps of 1/60 s (20 * 0.95^59 is about 0.97),
// so such a flick lasts about a second if no edge stops it.
constexpr float kStopDistance = 1.0f;
// How far past its edges bounce lets the content go, as a share of the view.
constexpr float kInsetRatio = 0.2f;
// The tag lets the destructor stop the offset animation alone and leave other actions on the
// container running.
constexpr int kAnimatedScrollTag = 0x5C01;
constexpr const char* kZoomAnimationKey = "ScrollView.zoom";
}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    // A view whose init failed has not reached the autorelease pool yet, so it is deleted
    // directly.
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView::~ScrollView() {
    // The container's animated scroll calls back into this view.
    if (container_) container_->stopActionByTag(kAnimatedScrollTag);
}

bool ScrollView::init() { return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide), nullptr); }

// A null container is replaced by an empty Layer, so container_ is set from here on; setContainer
// ignores null and so cannot clear it again.
bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    setContainer(container ? container : Layer::create());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    // The offset arithmetic reads the container's position as its lower-left corner, which holds
    // only while the anchor is honoured and sits at (0, 0).
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Vec2(0, 0));
    addChild(container_);
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    // Names Layer's version because this class's own setContentSize resizes the container, not the
    // view.
    Layer::setContentSize(viewSize_);
}

void ScrollView::setContentSize(const Size& size) {
    if (!container_) return;  // Layer's own set-up, before the container exists
    container_->setContentSize(size);
}

const Size& ScrollView::getContentSize() const { return container_->getContentSize(); }

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// A 200 x 200 view over 500 x 300 content gives (-300, -100) at scale 1 and (-800, -400) at scale
// 2. The result turns positive when the scaled content is smaller than the view.
Vec2 ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    return Vec2(viewSize_.width - content.width * container_->getScaleX(),
                viewSize_.height - content.height * container_->getScaleY());
}

// With limits of -300 and 0 on an axis, an offset of 20 becomes 0 and one of -350 becomes -300.
Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    // A container smaller than the view sits at its top-left: the minimum wins over the maximum.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::max(std::min(offset.x, hi.x), lo.x), std::max(std::min(offset.y, hi.y), lo.y));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // With bounce on, the offset is taken unclamped so that a drag can pull the content past its
    // edge; relocateContainer brings it back later.
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
    scrolled();
}

// The action moves the container without passing through setContentOffset, so
// performedAnimatedScroll is scheduled beside it to call scrolled() on each frame. The closing
// CallFunc ends that schedule through stoppedAnimatedScroll.
void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    Action* move = Sequence::create(MoveTo::create(seconds, offset),
                                    CallFunc::create([this]() { stoppedAnimatedScroll(container_); }));
    move->setTag(kAnimatedScrollTag);
    container_->runAction(move);
    schedule(&ScrollView::performedAnimatedScroll);
}

void ScrollView::performedAnimatedScroll(float) {
    // While a finger drags, setContentOffset already reports each move, so these reports stop.
    if (dragging_) {
        unschedule(&ScrollView::performedAnimatedScroll);
        return;
    }
    scrolled();
}

void ScrollView::stoppedAnimatedScroll(Node*) {
    unschedule(&ScrollView::performedAnimatedScroll);
    // A last report after the move has finished, so that listeners see the final offset.
    scrolled();
}

void ScrollView::scrolled() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::zoomed() {
    if (delegate_) delegate_->scrollViewDidZoom(this);
}

float ScrollView::getZoomScale() const { return container_->getScale(); }

// Takes the point now under the pivot, rescales, and shifts the container by however far that
// point drifted. With both limits at their default of 1 the scale stays 1, and an unchanged scale
// returns early without telling the delegate.
void ScrollView::setZoomScale(float scale) {
    scale = std::max(minScale_, std::min(maxScale_, scale));
    if (container_->getScale() == scale) return;
    // A touchLength_ of 0 means no pinch is under way, so the pivot is the view's centre;
    // otherwise it is the midpoint between the fingers.
    const Vec2 centre = touchLength_ == 0 ? convertToWorldSpace(Vec2(viewSize_.width / 2, viewSize_.height / 2))
                                          : convertToWorldSpace(touchPoint_);
    const Vec2 fixedPoint = container_->convertToNodeSpace(centre);
    container_->setScale(scale);
    const Vec2 moved = container_->convertToWorldSpace(fixedPoint);
    // The delegate hears of the zoom before the position is corrected; the scroll report from the
    // next call follows with the final offset.
    zoomed();
    setContentOffset(container_->getPosition() + (centre - moved));
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, kBounceDuration);
    else
        setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float seconds) {
    // Also keeps the division by `seconds` below away from zero.
    if (seconds <= 0) {
        setZoomScale(scale);
        return;
    }
    // The lambda's captures are const when it runs, so the running time lives behind a shared
    // pointer that any copy of the callback shares.
    auto elapsed = std::make_shared<float>(0.0f);
    const float from = getZoomScale();
    scheduleCallback(
        kZoomAnimationKey,
        [this, elapsed, from, scale, seconds](float dt) {
            *elapsed += dt;
            // Going from 1 to 2 in 0.5 s, t is 0.2 after 0.1 s and the scale 1.2. The cap at 1
            // keeps a late frame from overshooting.
            const float t = std::min(1.0f, *elapsed / seconds);
            setZoomScale(from + (scale - from) * t);
            if (t >= 1) unscheduleCallback(kZoomAnimationKey);
        },
        0, kRepeatForever, 0);
}

bool ScrollView::isNodeVisible(Node* node) const {
    if (!node) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The window in container coordinates: offset (-100, -50) at scale 2 with a 200 x 200 view
    // gives origin (50, 25) and size 100 x 100. The node's bounding box must be in the same space,
    // so the node should be a direct child of the container.
    const Rect view(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return view.intersectsRect(node->boundingBox());
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

// Does nothing when the offset is already within the limits, so no scroll report can be counted on
// from this call.
void ScrollView::relocateContainer(bool animated) {
    const Vec2 current = container_->getPosition();
    const Vec2 target = clampOffset(current);
    if (target != current) setContentOffset(target, animated);
}

// A hidden ancestor hides this view too, so the whole parent chain is checked before a touch is
// claimed.
bool ScrollView::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// --- touches

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), false);
}

// Refuses a third finger, and a second one once the first has dragged, so a drag cannot turn into
// a pinch midway. Returning false leaves the touch out of touches_, and the other handlers then
// ignore it.
bool ScrollView::ccTouchBegan(Touch* touch, Event*) {
    if (!isShownOnScreen() || touches_.size() >= 2 || touchMoved_) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touches_.push_back(touch);
    if (touches_.size() == 1) {
        // A finger stops a flick.
        unschedule(&ScrollView::deaccelerateScrolling);
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2();
        touchLength_ = 0;
    } else {
        touchPoint_ = (convertTouchToNodeSpace(touches_[0]) + convertTouchToNodeSpace(touches_[1])) * 0.5f;
        // Measured in the container's space, hence already divided by the current scale;
        // ccTouchMoved relies on this.
        touchLength_ =
            container_->convertTouchToNodeSpace(touches_[0]).distance(container_->convertTouchToNodeSpace(touches_[1]));
        // A pinch is two touches with dragging_ off. It stays off when one finger lifts, so the
        // remaining finger does not drag the content.
        dragging_ = false;
    }
    return true;
}

void ScrollView::ccTouchMoved(Touch* touch, Event*) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
    if (touches_.size() == 1 && dragging_) {
        const Vec2 point = convertTouchToNodeSpace(touch);
        Vec2 distance = point - touchPoint_;
        // Updated before the bounds test, so a finger that leaves the view and returns moves the
        // content by its latest step, not by the whole detour.
        touchPoint_ = point;
        touchMoved_ = true;
        if (!getViewRect().containsPoint(convertToWorldSpace(point))) return;
        if (direction_ == ScrollViewDirection::VERTICAL) distance.x = 0;
        if (direction_ == ScrollViewDirection::HORIZONTAL) distance.y = 0;
        if (direction_ == ScrollViewDirection::NONE) distance = Vec2();
        // Kept as the flick's starting speed, after the locked axis has been zeroed.
        scrollDistance_ = distance;
        setContentOffset(container_->getPosition() + distance);
    } else if (touches_.size() == 2 && !dragging_ && touchLength_ > 0) {
        const float length =
            container_->convertTouchToNodeSpace(touches_[0]).distance(container_->convertTouchToNodeSpace(touches_[1]));
        // Fingers 100 apart at scale 1 store 100. Spread to 150 they give 1 * 150 / 100 = 1.5; at
        // 180 the container measures 180 / 1.5 = 120, giving 1.5 * 120 / 100 = 1.8. The result
        // thus follows the finger distance without compounding, as long as the scale limits allow
        // it.
        setZoomScale(getZoomScale() * length / touchLength_);
    }
}

void ScrollView::ccTouchEnded(Touch* touch, Event*) {
    auto found = std::find(touches_.begin(), touches_.end(), touch);
    if (found == touches_.end()) return;
    // Tested before the erase, while a size of 1 still means that this is the last finger.
    if (touches_.size() == 1 && touchMoved_) schedule(&ScrollView::deaccelerateScrolling);
    touches_.erase(found);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        touchLength_ = 0;
    }
}

// Starts no flick, unlike a normal end; once no finger is left the content just returns within its
// limits.
void ScrollView::ccTouchCancelled(Touch* touch, Event*) {
    auto found = std::find(touches_.begin(), touches_.end(), touch);
    if (found == touches_.end()) return;
    touches_.erase(found);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        touchLength_ = 0;
        relocateContainer(true);
    }
}

void ScrollView::deaccelerateScrolling(float dt) {
    // A new finger takes over from the flick.
    if (dragging_) {
        unschedule(&ScrollView::deaccelerateScrolling);
        return;
    }
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Vec2 inset = bounceable_ ? Vec2(viewSize_.width, viewSize_.height) * kInsetRatio : Vec2();
    const Vec2 minInset = lo - inset, maxInset = hi + inset;

    const Vec2 moved = container_->getPosition() + scrollDistance_;
    const float x = std::max(std::min(moved.x, maxInset.x), minInset.x);
    const float y = std::max(std::min(moved.y, maxInset.y), minInset.y);
    // Takes the part cut off by the clamp out of the speed. With a right limit of 40, position 30
    // and speed 20, the move would reach 50; x becomes 40 and the speed 10, then 9.5 after one
    // 1/60 s decay.
    scrollDistance_ = scrollDistance_ - Vec2(moved.x - x, moved.y - y);
    scrollDistance_ = scrollDistance_ * std::pow(kDecelerationRate, dt * 60);
    // The offset reaches the delegate through here, so a flick reports its frames just as a drag
    // does.
    setContentOffset(Vec2(x, y));

    const bool slow = std::fabs(scrollDistance_.x) <= kStopDistance && std::fabs(scrollDistance_.y) <= kStopDistance;
    const bool atEdge = x >= maxInset.x || x <= minInset.x || y >= maxInset.y || y <= minInset.y;
    if (slow || atEdge) {
        unschedule(&ScrollView::deaccelerateScrolling);
        relocateContainer(true);
    }
}

// --- drawing

void ScrollView::beforeDraw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Remembered so that push and pop stay paired even if clipping is switched while the children
    // draw.
    scissorPushed_ = clippingToBounds_;
    if (scissorPushed_) renderer.pushScissor(nodeToWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
}

void ScrollView::afterDraw(Renderer& renderer) {
    if (scissorPushed_) renderer.popScissor();
    scissorPushed_ = false;
}

// Draws children with negative z order, then this view, then the rest, all inside one scissor. The
// index carries over between the loops, which relies on the child array being sorted by z order.
void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    beforeDraw(renderer, world);
    Array* children = getChildren();
    size_t i = 0;
    for (; i < children->count(); ++i) {
        auto* child = static_cast<Node*>(children->objectAtIndex(i));
        if (child->getZOrder() >= 0) break;
        child->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children->count(); ++i) static_cast<Node*>(children->objectAtIndex(i))->visit(renderer, world);
    afterDraw(renderer);
}

}  // namespace qe
