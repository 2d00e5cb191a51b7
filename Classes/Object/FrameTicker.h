#pragma once
#include <functional>

#include "engine/base/Ref.h"

// Runs a callback every frame on the engine's scheduler for as long as the ticker exists.
// The scheduler retains what it runs; scheduling a small ticker instead of its owner keeps the
// owner's lifetime in the hands of whoever holds it (the profile's arrays), and the owner's
// destructor ends the ticking by destroying the ticker.
class FrameTicker : public qe::Ref {
public:
    // Retained once for the owner, scheduled every frame, not paused.
    static FrameTicker* createRetained(std::function<void(float)> tick);
    // Unschedules and drops the owner's reference; nothing is called afterwards.
    void stopAndRelease();

private:
    FrameTicker() = default;
};
