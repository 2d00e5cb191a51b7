/*
 * Delivers touches and keys to registered receivers while letting those receivers register and
 * unregister from inside their own callbacks. Each delivery walks a snapshot of the list, and a
 * `removed` flag on the shared records makes it pass over entries dropped meanwhile. Touch
 * receivers added during a delivery wait in a second list until the outermost delivery ends. A
 * receiver that answers true to a touch's start has the touch's id stored in its record, which
 * routes later phases to it. None of this state is locked, so calls belong on one thread.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace qe {

namespace {

// Casts across from the delegate interface to Ref, which needs the object's real type. A delegate
// that isn't a Ref gives null and isn't kept alive, so it must unregister before it is destroyed.
template <class D>
Ref* retainedRef(D* delegate) {
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref) ref->retain();
    return ref;
}
}  // namespace

TouchDispatcher& TouchDispatcher::getInstance() {
    // Allocated once and never deleted, so it is still usable while other static objects are being
    // destroyed at exit.
    static TouchDispatcher* dispatcher = new TouchDispatcher();
    return *dispatcher;
}

void TouchDispatcher::add(HandlerPtr handler) {
    // Numbered even when it has to wait, so that registrations made during a dispatch keep their
    // relative order once merged.
    handler->order = nextOrder_++;
    if (dispatchDepth_ > 0) {
        pendingAdds_.push_back(std::move(handler));
        return;
    }
    handlers_.push_back(std::move(handler));
    sortHandlers();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    // The key is the whole object, so one already registered as standard can't also be added as
    // targeted, or the reverse; the second call does nothing.
    if (!delegate || isRegistered(delegate)) return;
    add(std::make_shared<Handler>(
        Handler{objectKey(delegate), delegate, nullptr, retainedRef(delegate), priority, swallowsTouches, 0, {}}));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || isRegistered(delegate)) return;
    add(std::make_shared<Handler>(
        Handler{objectKey(delegate), nullptr, delegate, retainedRef(delegate), priority, false, 0, {}}));
}

// An object has at most one live record over both lists, so the search stops at the first hit. A
// null key matches nothing.
void TouchDispatcher::removeByKey(const void* delegate) {
    auto drop = [&](std::vector<HandlerPtr>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->key != delegate || (*it)->removed) continue;
            HandlerPtr handler = *it;
            // The flag stops a running dispatch, whose snapshot still holds this record, from
            // calling the delegate.
            handler->removed = true;
            list.erase(it);
            // Released last, when the list is consistent again: this may destroy the delegate, and
            // its destructor may call back into the dispatcher. The local `handler` keeps the
            // record itself valid after the erase.
            if (handler->ref) handler->ref->release();
            return true;
        }
        return false;
    };
    if (!drop(pendingAdds_)) drop(handlers_);
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<HandlerPtr> all;
    // Both lists are emptied before anything is released, so a destructor that unregisters itself
    // finds nothing and can't disturb this loop.
    all.swap(handlers_);
    all.insert(all.end(), pendingAdds_.begin(), pendingAdds_.end());
    pendingAdds_.clear();
    for (auto& h : all) {
        h->removed = true;
        if (h->ref) h->ref->release();
    }
}

void TouchDispatcher::setPriorityByKey(int priority, const void* delegate) {
    for (auto* list : {&handlers_, &pendingAdds_})
        for (auto& h : *list)
            if (h->key == delegate) h->priority = priority;
    // During a dispatch the new order waits for finishDispatch(); the running snapshot keeps the
    // old one.
    if (dispatchDepth_ == 0) sortHandlers();
}

bool TouchDispatcher::isRegisteredKey(const void* delegate) const {
    for (auto* list : {&handlers_, &pendingAdds_})
        for (auto& h : *list)
            if (h->key == delegate && !h->removed) return true;
    return false;
}

int TouchDispatcher::priorityByKey(const void* delegate) const {
    for (auto* list : {&handlers_, &pendingAdds_})
        for (auto& h : *list)
            if (h->key == delegate && !h->removed) return h->priority;
    return 0;
}

// Priorities 0, 0 and -1 registered in the order A, B, C come out as C, B, A: the lowest number
// first, then the latest registration.
void TouchDispatcher::sortHandlers() {
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const HandlerPtr& a, const HandlerPtr& b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;
    });
}

void TouchDispatcher::finishDispatch() {
    // A callback can start another dispatch. At depth 2 this only drops to 1; the pending
    // receivers are merged when the outer one finishes.
    if (--dispatchDepth_ > 0) return;
    handlers_.insert(handlers_.end(), pendingAdds_.begin(), pendingAdds_.end());
    pendingAdds_.clear();
    sortHandlers();
}

void TouchDispatcher::dispatch(Touch* touch, Phase phase) {
    if (!dispatchEvents_ || !touch) return;
    // Held until the end, since a callback might drop the last other reference to the touch.
    touch->retain();
    ++dispatchDepth_;
    Event event;
    // Callbacks may erase from `handlers_`, which would invalidate iterators over it. The shared
    // pointers also keep each record readable after its removal.
    std::vector<HandlerPtr> snapshot = handlers_;
    bool swallowed = false;
    for (const HandlerPtr& h : snapshot) {
        if (!h->targeted || h->removed) continue;
        Ref* keepAlive = h->ref;
        // A receiver may unregister itself in its callback, dropping the registration's reference;
        // this one keeps the object alive until its method has returned.
        if (keepAlive) keepAlive->retain();
        bool claimedHere = false;
        if (phase == Phase::Began) {
            if (h->targeted->ccTouchBegan(touch, &event)) {
                h->claimed.insert(touch->getID());
                claimedHere = true;
            }
        } else if (h->claimed.count(touch->getID())) {
            claimedHere = true;
            // The claim ends before the callback runs, so a later touch that reuses the id starts
            // unclaimed.
            if (phase != Phase::Moved) h->claimed.erase(touch->getID());
            if (phase == Phase::Moved)
                h->targeted->ccTouchMoved(touch, &event);
            else if (phase == Phase::Ended)
                h->targeted->ccTouchEnded(touch, &event);
            else
                h->targeted->ccTouchCancelled(touch, &event);
        }
        if (keepAlive) keepAlive->release();
        // Swallowing needs a claim. If a swallowing receiver refuses touch 3 at its start, the
        // moves of touch 3 go past it to the others; a claim without swallowing lets later
        // receivers claim it too.
        if (claimedHere && h->swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) {
        for (const HandlerPtr& h : snapshot) {
            if (!h->standard || h->removed) continue;
            switch (phase) {
                case Phase::Began: h->standard->ccTouchesBegan(touch, &event); break;
                case Phase::Moved: h->standard->ccTouchesMoved(touch, &event); break;
                case Phase::Ended: h->standard->ccTouchesEnded(touch, &event); break;
                case Phase::Cancelled: h->standard->ccTouchesCancelled(touch, &event); break;
            }
        }
    }
    finishDispatch();
    touch->release();
}

void TouchDispatcher::touchBegan(Touch* touch) { dispatch(touch, Phase::Began); }
void TouchDispatcher::touchMoved(Touch* touch) { dispatch(touch, Phase::Moved); }
void TouchDispatcher::touchEnded(Touch* touch) { dispatch(touch, Phase::Ended); }
void TouchDispatcher::touchCancelled(Touch* touch) { dispatch(touch, Phase::Cancelled); }

// --- keypad

KeypadDispatcher& KeypadDispatcher::getInstance() {
    static KeypadDispatcher* dispatcher = new KeypadDispatcher();
    return *dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // Compares the interface pointer itself, not the whole-object key the touch side uses.
    // Receivers are called in the order they were added.
    if (!delegate || isRegistered(delegate)) return;
    entries_.push_back(std::make_shared<Entry>(Entry{delegate, retainedRef(delegate)}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->delegate != delegate) continue;
        auto entry = *it;
        entry->removed = true;
        entries_.erase(it);
        // Comes after the erase for the same reason as on the touch side: the release may run a
        // destructor that calls back here.
        if (entry->ref) entry->ref->release();
        return;
    }
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->delegate == delegate; });
}

void KeypadDispatcher::dispatch(bool back) {
    // A receiver added by a callback isn't in this copy and first hears the next key press; one
    // removed by a callback is skipped through its flag.
    auto snapshot = entries_;
    for (auto& e : snapshot) {
        if (e->removed) continue;
        if (e->ref) e->ref->retain();
        if (back)
            e->delegate->keyBackClicked();
        else
            e->delegate->keyMenuClicked();
        if (e->ref) e->ref->release();
    }
}

void KeypadDispatcher::dispatchBackClicked() { dispatch(true); }
void KeypadDispatcher::dispatchMenuClicked() { dispatch(false); }

}  // namespace qe
