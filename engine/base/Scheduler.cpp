/*
 * Drives per-frame callbacks and timers, grouped by target. targets_ holds one reference to a
 * target while it has an update or a timer, targetOrder_ lists the same targets, and updates_
 * keeps the update entries in priority order. Entries are shared: removal sets `removed` and drops
 * them from the target's record, and update(), which walks copies of the lists, checks that flag
 * before each call. Updates run before timers in each pass.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace qe {

Scheduler& Scheduler::getInstance() {
    static Scheduler* scheduler = new Scheduler();
    return *scheduler;
}

// Finds or creates the target's record. `paused` counts only on creation, so scheduling more for a
// known target leaves its state alone. References into an unordered_map survive later insertions,
// so callers may hold the result while adding to it.
Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    target->retain();
    targetOrder_.push_back(target);
    TargetEntry entry;
    entry.target = target;
    entry.paused = paused;
    return targets_.emplace(target, std::move(entry)).first->second;
}

void Scheduler::releaseIfUnused(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    if (!it->second.timers.empty() || it->second.updateEntry) return;
    targets_.erase(it);
    targetOrder_.erase(std::find(targetOrder_.begin(), targetOrder_.end(), target));
    // Comes last because it may destroy the target; by then neither container names it.
    target->release();
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    TargetEntry& entry = entryFor(target, paused);
    if (entry.updateEntry) {
        // The entry keeps its old priority and place; the `priority` passed now is ignored.
        entry.updateEntry->callback = std::move(callback);
        return;
    }
    auto update = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, std::move(callback)});
    entry.updateEntry = update;
    // Keep the list ordered by priority with arrival order inside a priority.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(pos, update);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end() || !it->second.updateEntry) return;
    it->second.updateEntry->removed = true;
    it->second.updateEntry.reset();
    // The flagged entry stays in updates_ until the next update() sweeps it out.
    updatesDirty_ = true;
    releaseIfUnused(target);
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval, unsigned int repeat,
                         float delay, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    for (auto& timer : entry.timers) {
        if (timer->key == key && !timer->removed) {
            timer->interval = interval;
            return;
        }
    }
    // Without a delay, delayDone starts true and the first run waits one full interval.
    auto timer = std::make_shared<Timer>(Timer{key, std::move(callback), interval, repeat, delay, 0, 0, delay <= 0});
    entry.timers.push_back(timer);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    auto& timers = it->second.timers;
    for (auto t = timers.begin(); t != timers.end(); ++t) {
        if ((*t)->key == key) {
            (*t)->removed = true;
            timers.erase(t);
            break;
        }
    }
    releaseIfUnused(target);
}

bool Scheduler::isScheduled(Ref* target, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return false;
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const auto& t) { return t->key == key && !t->removed; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    for (auto& t : it->second.timers) t->removed = true;
    it->second.timers.clear();
    if (it->second.updateEntry) {
        it->second.updateEntry->removed = true;
        it->second.updateEntry.reset();
        updatesDirty_ = true;
    }
    releaseIfUnused(target);
}

void Scheduler::pauseTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
    // A scale of 0 adds no time to the timers, yet updates still run, with dt 0.
    dt *= timeScale_;

    if (updatesDirty_) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }),
                       updates_.end());
        updatesDirty_ = false;
    }
    // Snapshot: updates scheduled during this pass start next frame.
    std::vector<std::shared_ptr<UpdateEntry>> updates = updates_;
    for (const auto& u : updates) {
        // An entry not flagged as removed means targets_ still retains the target, so the raw
        // pointer is valid whatever earlier callbacks unscheduled.
        if (u->removed || isTargetPaused(u->target)) continue;
        Ref* target = u->target;
        target->retain();  // the callback may unschedule (and so release) its own target
        u->callback(dt);
        target->release();
    }

    // Collected after the updates ran, so timers added by an update callback are included; those
    // added by a timer callback wait for the next update().
    std::vector<std::pair<Ref*, std::shared_ptr<Timer>>> timers;
    for (Ref* target : targetOrder_)
        for (auto& t : targets_[target].timers) timers.emplace_back(target, t);
    for (auto& [target, timer] : timers) {
        if (timer->removed || isTargetPaused(target)) continue;
        timer->elapsed += dt;
        if (!timer->delayDone) {
            if (timer->elapsed < timer->delay) continue;
            timer->delayDone = true;
        } else if (timer->elapsed < timer->interval) {
            continue;
        }
        // With an interval of 0.5 and steps of 0.2, elapsed reaches about 0.6 on the third step.
        // The callback receives that, and counting restarts at 0 without carrying the extra 0.1
        // over.
        float elapsed = timer->elapsed;
        timer->elapsed = 0;
        ++timer->timesRun;
        // A repeat of 2 makes the third run the last (3 > 2); a repeat of 0 runs once.
        bool last = timer->repeat != kRepeatForever && timer->timesRun > timer->repeat;
        target->retain();
        auto keep = timer;  // the callback may unschedule it
        keep->callback(elapsed);
        // If the callback unscheduled this timer and scheduled the same key again, unscheduling by
        // key here would cancel the new one.
        if (last && !keep->removed) unschedule(target, keep->key);
        target->release();
    }
}

}  // namespace qe
