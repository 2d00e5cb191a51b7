#include "engine/actions/Action.h"

#include <algorithm>
#include <cfloat>

namespace qe {

bool ActionInterval::initWithDuration(float duration) {
    // A zero duration would divide by zero; it behaves as "done on the first step".
    duration_ = duration <= 0 ? FLT_EPSILON : duration;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(std::max(0.0f, std::min(1.0f, elapsed_ / std::max(duration_, FLT_EPSILON))));
}

}  // namespace qe
