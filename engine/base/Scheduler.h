#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qe {

class Ref;

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

// Runs per-frame updates and timed callbacks for targets. Targets are retained while anything is
// scheduled for them, so a callback can never run on a destroyed object; nodes unschedule
// everything in cleanup(). Scheduling or unscheduling from inside a callback is safe: new entries
// run from the next frame, removed ones never run again.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    static Scheduler& getInstance();

    // Per-frame update; lower priority numbers run first, equal priorities in scheduling order.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);

    // A callback every `interval` seconds (0 = every frame), first after `delay` when delay > 0,
    // run repeat + 1 times (kRepeatForever: until unscheduled). `key` names it for the target;
    // scheduling the same key again only changes its interval.
    void schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned int repeat,
                  float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(Ref* target, const std::string& key) const;
    void unscheduleAllForTarget(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Timer {
        std::string key;
        Callback callback;
        float interval;
        unsigned int repeat;
        float delay;
        float elapsed = 0;
        unsigned int timesRun = 0;
        bool delayDone;
        bool removed = false;
    };
    struct UpdateEntry {
        Ref* target;
        int priority;
        Callback callback;
        bool removed = false;
    };
    struct TargetEntry {
        Ref* target;
        bool paused = false;
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> updateEntry;
    };

    TargetEntry& entryFor(Ref* target, bool paused);
    void releaseIfUnused(Ref* target);

    std::unordered_map<Ref*, TargetEntry> targets_;
    // Targets in the order they were first scheduled, so timers fire in a reproducible order.
    std::vector<Ref*> targetOrder_;
    std::vector<std::shared_ptr<UpdateEntry>> updates_;
    float timeScale_ = 1.0f;
    bool updatesDirty_ = false;
};

// Turns a member-function pointer into a stable key, so nodes can schedule and unschedule
// selectors by naming the method, as the game's code does.
template <class M>
std::string selectorKey(M method) {
    return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
}

}  // namespace qe
