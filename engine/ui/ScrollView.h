#pragma once
#include <vector>

#include "engine/scene/Layer.h"

namespace qe {

class ScrollView;

// Told when a scroll view moved its content or changed its zoom.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollViewDirection { NONE = -1, HORIZONTAL = 0, VERTICAL, BOTH };

// A window of `viewSize` onto a larger container node, dragged with a finger. The content offset
// is the container's position in the view (0, 0 shows its lower-left corner; negative values
// show more of its right and top). The scroll view's content size is the container's. A flick
// keeps the content moving and slowing down; with bounce on, the content may be pulled past its
// edges and springs back. Drawing is clipped to the view unless clipping is switched off. Two
// fingers zoom between the minimum and maximum scale. The view takes single touches at its touch
// priority without swallowing them, so buttons on the content get them too.
class ScrollView : public Layer {
public:
    static constexpr float kDefaultViewSide = 200;
    // Seconds of an animated offset change (a bounce back, setContentOffset(…, true)).
    static constexpr float kBounceDuration = 0.15f;

    static ScrollView* create();
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // The container's position in the view; without bounce it is kept within the limits.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Moves there in `seconds`, telling the delegate every frame and once more at the end.
    virtual void setContentOffsetInDuration(const Vec2& offset, float seconds);

    // Zoom keeps the point at the view's centre where it is.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    float getZoomScale() const;
    void setMinScale(float scale) { minScale_ = scale; }
    float getMinScale() const { return minScale_; }
    void setMaxScale(float scale) { maxScale_ = scale; }
    float getMaxScale() const { return maxScale_; }

    // The offsets at which the container's top-right and lower-left corners meet the view's.
    virtual Vec2 maxContainerOffset() const;
    virtual Vec2 minContainerOffset() const;
    // Whether any part of a node of the container is inside the view.
    bool isNodeVisible(Node* node) const;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainer(Node* container);
    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // A finger is on the view / has moved since it went down.
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }

    // The content size is the container's (the view's own size is the view size).
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;

    // The view's rectangle in world design points.
    Rect getViewRect() const;
    // Clipping around the children's drawing (no-ops without clipping).
    void beforeDraw(Renderer& renderer, const AffineTransform& nodeToWorld);
    void afterDraw(Renderer& renderer);
    // Tells the delegate the content moved; a table view lays its cells out first.
    virtual void scrolled();
    virtual void zoomed();
    // Steps of an animated offset change.
    virtual void performedAnimatedScroll(float dt);
    virtual void stoppedAnimatedScroll(Node* container);
    size_t getTouchCount() const { return touches_.size(); }
    // Brings the content back within the limits.
    void relocateContainer(bool animated);

private:
    void deaccelerateScrolling(float dt);
    Vec2 clampOffset(const Vec2& offset) const;
    bool isShownOnScreen() const;

    Node* container_ = nullptr;  // a child
    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::BOTH;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    bool scissorPushed_ = false;
    ScrollViewDelegate* delegate_ = nullptr;
    float minScale_ = 1, maxScale_ = 1;

    std::vector<Touch*> touches_;  // the claimed touches, at most two
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchPoint_;        // last finger position, view space
    Vec2 scrollDistance_;    // last move, carried on by the flick
    float touchLength_ = 0;  // distance between two fingers at the start of a pinch
};

}  // namespace qe
