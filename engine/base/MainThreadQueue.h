#pragma once
#include <functional>

namespace qe {

// Work handed to the main (rendering) thread from other threads: HTTP answers, asynchronous
// texture loads, services callbacks. The director runs everything queued once per frame, before
// the scheduler's updates; game code therefore never runs beside the main thread.
class MainThreadQueue {
public:
    // Safe from any thread.
    static void post(std::function<void()> work);
    // Runs what was queued before the call (work queued while running waits for the next call).
    // Main thread only; answers how many items ran.
    static int runPending();
    static bool isMainThread();
    // The thread that calls this becomes the main thread (the director does it at start).
    static void markCurrentThreadAsMain();
};

}  // namespace qe
