/*
 * Actions that make their whole change in a single update(), ignoring the progress passed in. The
 * factories return autoreleased objects, so whoever keeps one must retain it, as the action
 * manager and Sequence do.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace qe {

namespace {
template <class T>
T* make() {
    auto* action = new T();
    action->autorelease();
    return action;
}
}  // namespace

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* a = make<CallFunc>();
    a->function_ = std::move(function);
    return a;
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw, so an action made without one does nothing.
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    CallFuncN* a = make<CallFuncN>();
    a->function_ = std::move(function);
    return a;
}

void CallFuncN::update(float) {
    // target_ is null once the action has been stopped.
    if (function_ && target_) function_(target_);
}

Show* Show::create() { return make<Show>(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    Place* a = make<Place>();
    a->position_ = position;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return make<RemoveSelf>(); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace qe
