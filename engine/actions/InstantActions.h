#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace qe {

// Calls a function once; in a sequence, when the actions before it have ended.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // The game's handlers are member functions of the node or layer that runs the action.
    template <class T>
    static CallFunc* create(T* target, void (T::*method)()) {
        return create([target, method]() { (target->*method)(); });
    }
    void update(float) override;
    CallFunc* clone() const override { return create(function_); }
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> function_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <class T>
    static CallFuncN* create(T* target, void (T::*method)(Node*)) {
        return create([target, method](Node* node) { (target->*method)(node); });
    }
    void update(float) override;
    CallFuncN* clone() const override { return create(function_); }

private:
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float) override;
    Hide* clone() const override { return create(); }
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float) override;
    Place* clone() const override { return create(position_); }

private:
    Vec2 position_;
};

// Takes the node out of its parent (with clean-up).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float) override;
    RemoveSelf* clone() const override { return create(); }
};

}  // namespace qe
