#pragma once
#include <functional>
#include <type_traits>

#include "engine/scene/NodeRGBA.h"

namespace qe {

// Something a menu can activate. A plain item has no picture: give it a content size and it is a
// tap area (invisible doors, a full-screen "tap anywhere"). The callback gets the item as its
// sender; member functions of the target are called without the item being retained by it.
class MenuItem : public NodeRGBA {
public:
    using Callback = std::function<void(Ref* sender)>;
    // Lets the (target, member function) forms of create() apply only to member functions.
    template <class M>
    using IfMethod = std::enable_if_t<std::is_member_function_pointer<M>::value>;

    static MenuItem* create(Callback callback = {});
    template <class T>
    static MenuItem* create(T* target, void (T::*method)(Ref*)) {
        return create(bind(target, method));
    }
    template <class T>
    static MenuItem* create(T* target, void (T::*method)()) {
        return create(bind(target, method));
    }
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T>
    void setTarget(T* target, void (T::*method)(Ref*)) {
        setCallback(bind(target, method));
    }
    template <class T>
    void setTarget(T* target, void (T::*method)()) {
        setCallback(bind(target, method));
    }

    // Runs the callback when the item is enabled.
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The item's rectangle in its parent's space.
    Rect rect() const { return boundingBox(); }
    // Whether a world point falls on the item, tested in the item's own space (so scaled,
    // rotated and nested items hit where they are drawn).
    bool containsWorldPoint(const Vec2& worldPoint) const;

    std::string getDescription() const override { return "MenuItem"; }

    template <class T>
    static Callback bind(T* target, void (T::*method)(Ref*)) {
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }
    template <class T>
    static Callback bind(T* target, void (T::*method)()) {
        return [target, method](Ref*) { (target->*method)(); };
    }

protected:
    MenuItem();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace qe
