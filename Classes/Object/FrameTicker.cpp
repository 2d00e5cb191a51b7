/*
 * Ties a callback to a small object that the engine scheduler runs.
 */
#include "Classes/Object/FrameTicker.h"

#include "engine/base/Scheduler.h"

FrameTicker* FrameTicker::createRetained(std::function<void(float)> tick) {
    auto* ticker = new FrameTicker();
    qe::Scheduler::getInstance().scheduleUpdate(ticker, 0, false, std::move(tick));
    return ticker;
}

void FrameTicker::stopAndRelease() {
    // Unscheduling comes first, while the owner's reference still keeps this object alive.
    qe::Scheduler::getInstance().unscheduleUpdate(this);
    release();
}
