#pragma once
#include "engine/ui/ScrollView.h"

// Posted when an animated scroll of a CustomScrollView reaches its end; the object is the view.
extern const char* const CCSCROLL_STOP_ANIMATION_NOTIFICATION;

// A scroll view for long scrolling screens: nodes outside the visible rectangle are transformed
// but not drawn, a new animated scroll replaces a running one (and only the last announces its
// end), and screens can ask whether a node is fully in sight.
class CustomScrollView : public qe::ScrollView {
public:
    // Bits of setBounceDirection's mask: which limits may be overshot by a share of the view.
    enum BounceDirection { BOUNCE_MAX_X = 1, BOUNCE_MIN_X = 2, BOUNCE_MIN_Y = 4, BOUNCE_MAX_Y = 8 };

    static CustomScrollView* create();
    static CustomScrollView* create(const qe::Size& viewSize, qe::Node* container = nullptr);
    ~CustomScrollView() override;

    void visit(qe::Renderer& renderer, const qe::AffineTransform& parentToWorld) override;
    // Visits a node of the content during visit(): its children always, the node itself only
    // when in sight.
    virtual void manualVisitChild(qe::Node* node, qe::Renderer& renderer, const qe::AffineTransform& parentToWorld);
    bool init() override;

    void setContentOffsetInDuration(const qe::Vec2& offset, float seconds) override;

    // Whether a node drawn at its parent-space transform would show any part inside the view.
    bool _isChildNodeVisible(qe::Node* node) const;
    // Whether a node of the container lies strictly inside the visible rectangle.
    bool isNodeFullVisible(qe::Node* node) const;
    // Widens the offset limits by `ratio` of the view on the sides named by `directionMask`.
    void setBounceDirection(int directionMask, float ratio);

    qe::Vec2 maxContainerOffset() const override;
    qe::Vec2 minContainerOffset() const override;

    std::string getDescription() const override { return "CustomScrollView"; }

protected:
    void performedAnimatedScroll(float dt) override;
    void stoppedAnimatedScroll(qe::Node* container) override;

private:
    CustomScrollView() = default;
    bool isShownInView(qe::Node* node, const qe::AffineTransform& nodeToWorld, const qe::Rect& viewInWorld) const;

    qe::Rect viewInWorld_;  // the view's rectangle during the current visit
    qe::Vec2 extraMaxOffset_;
    qe::Vec2 extraMinOffset_;
};
