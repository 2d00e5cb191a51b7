#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/input/Touch.h"

namespace qe {

class Ref;

// Hands touches to receivers. Targeted receivers are served first, in ascending priority number
// (among equal priorities, the one registered last comes first, as it is usually drawn on top); one
// that claims a touch gets its moves and end, and a swallowing one keeps it from everybody after
// it. Standard receivers get what is left. Receivers are retained while registered. Registering
// during a dispatch takes effect after it; unregistering takes effect at once.
class TouchDispatcher {
public:
    static TouchDispatcher& getInstance();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Delegates are identified by their whole object, whichever interface pointer names them.
    template <class D>
    void removeDelegate(D* delegate) {
        removeByKey(objectKey(delegate));
    }
    void removeAllDelegates();
    template <class D>
    void setPriority(int priority, D* delegate) {
        setPriorityByKey(priority, objectKey(delegate));
    }
    template <class D>
    bool isRegistered(D* delegate) const {
        return isRegisteredKey(objectKey(delegate));
    }
    // Answers the priority a delegate is registered with (0 when it is not).
    template <class D>
    int getPriority(D* delegate) const {
        return priorityByKey(objectKey(delegate));
    }

    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        const void* key;
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        Ref* ref;
        int priority;
        bool swallows;
        unsigned long long order;
        std::set<int> claimed;
        bool removed = false;
    };
    using HandlerPtr = std::shared_ptr<Handler>;

    template <class D>
    static const void* objectKey(D* delegate) {
        return delegate ? dynamic_cast<const void*>(delegate) : nullptr;
    }
    void removeByKey(const void* key);
    void setPriorityByKey(int priority, const void* key);
    bool isRegisteredKey(const void* key) const;
    int priorityByKey(const void* key) const;
    void add(HandlerPtr handler);
    void sortHandlers();
    void dispatch(Touch* touch, Phase phase);
    void finishDispatch();

    std::vector<HandlerPtr> handlers_;
    std::vector<HandlerPtr> pendingAdds_;
    unsigned long long nextOrder_ = 0;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
};

// Hands the Android back and menu keys to every registered receiver.
class KeypadDispatcher {
public:
    static KeypadDispatcher& getInstance();
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool isRegistered(KeypadDelegate* delegate) const;
    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;
        bool removed = false;
    };
    void dispatch(bool back);
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace qe
