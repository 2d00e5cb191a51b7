/*
 * Passes progress through a power curve before handing it to the wrapped action, which is
 * retained, started and stopped along with the wrapper.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace qe {

ActionEase::~ActionEase() { releaseAndNull(inner_); }

void ActionEase::initWithAction(ActionInterval* action, float rate) {
    initWithDuration(action->getDuration());
    assignRetained(inner_, action);
    rate_ = rate;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

void EaseOut::update(float t) { inner_->update(std::pow(t, 1 / rate_)); }

void EaseInOut::update(float t) {
    // Two mirrored halves: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1)
        inner_->update(0.5f * std::pow(t, rate_));
    else
        inner_->update(1.0f - 0.5f * std::pow(2 - t, rate_));
}

}  // namespace qe
