#pragma once
#include "engine/actions/Action.h"

namespace qe {

// Wraps an interval action and reshapes its progress curve with a rate.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }
    float getRate() const { return rate_; }

protected:
    template <class T>
    static T* createWithRate(ActionInterval* action, float rate) {
        if (!action) return nullptr;
        auto* ease = new T();
        ease->autorelease();
        ease->initWithAction(action, rate);
        return ease;
    }
    void initWithAction(ActionInterval* action, float rate);
    ActionInterval* cloneInner() const { return static_cast<ActionInterval*>(inner_->clone()); }

    ActionInterval* inner_ = nullptr;
    float rate_ = 1;
};

// progress^rate: with rate > 1 it starts slowly.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate) { return createWithRate<EaseIn>(action, rate); }
    void update(float t) override;
    EaseIn* clone() const override { return create(cloneInner(), rate_); }
};

// progress^(1/rate): with rate > 1 it ends slowly; the game's popups and doors use rates below 1.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate) { return createWithRate<EaseOut>(action, rate); }
    void update(float t) override;
    EaseOut* clone() const override { return create(cloneInner(), rate_); }
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate) { return createWithRate<EaseInOut>(action, rate); }
    void update(float t) override;
    EaseInOut* clone() const override { return create(cloneInner(), rate_); }
};

}  // namespace qe
