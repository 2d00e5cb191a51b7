#pragma once
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Types.h"

namespace qe {

class Action;
class Renderer;
class Touch;

// A node of the scene graph. Children are kept sorted by z-order, then by order of arrival; the
// sort is lazy (done before drawing or when asked). The transform is rebuilt only when one of its
// inputs changed. Positions are in design points; rotation is in degrees, clockwise.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // --- children
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->getTag() : kInvalidTag); }
    void addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    // Children in drawing order (sorted on demand).
    Array* getChildren();
    size_t getChildrenCount() const { return children_->count(); }
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    void sortAllChildren();

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return Vec2(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Nodes that fill their parent (scenes, layers) place their lower-left corner at the position.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Changing a child's z-order re-sorts it in its parent.
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    unsigned long long getOrderOfArrival() const { return orderOfArrival_; }

    void setUserObject(Ref* object) { assignRetained(userObject_, object); }
    Ref* getUserObject() const { return userObject_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- transforms
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- life in the running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node only; nodeToWorld maps its content space to world design points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned int numberOfRunningActions() const;

    // --- scheduling
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned int repeat = kRepeatForever, float delay = 0) {
        T* self = static_cast<T*>(this);
        scheduleCallback(
            selectorKey(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleCallback(selectorKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return Scheduler::getInstance().isScheduled(const_cast<Node*>(this), selectorKey(method));
    }
    void scheduleCallback(const std::string& key, Scheduler::Callback callback, float interval, unsigned int repeat,
                          float delay);
    void unscheduleCallback(const std::string& key);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // What the host's scene dump and script commands (tap-image, tap-text, expect-...) see of a
    // node: its class name, the picture file it draws, the text it shows.
    virtual std::string getDescription() const;
    virtual std::string getImageFile() const { return {}; }
    virtual std::string getDisplayedText() const { return {}; }

protected:
    Node();
    void setDirty() { transformDirty_ = true; }
    virtual void onChildAdded(Node*) {}

    Array* children_;
    Node* parent_ = nullptr;
    bool running_ = false;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    template <class Act>
    void forEachChildSafely(Act act);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    unsigned long long orderOfArrival_ = 0;
    bool reorderDirty_ = false;
    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

}  // namespace qe
