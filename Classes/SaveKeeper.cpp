/*
 * Writes settings to the store and remembers, in one process-wide state, the settings that failed
 * and whether the profile is unsaved. Setting stores and profile reports end in settle(), which
 * starts or stops the retry timer. A retry saves an unsaved profile first; its success report then
 * writes the kept settings too.
 */
#include "Classes/SaveKeeper.h"

#include <map>
#include <variant>

#include "Classes/DataNotices.h"
#include "Classes/Database/DBManager.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

namespace SaveKeeper {

namespace {

using Value = std::variant<bool, long long>;

struct State {
    std::map<std::string, Value> settings;
    bool profileUnsaved = false;
};

State& state() {
    static State pending;
    return pending;
}

// The scheduler needs an object to run the retries for.
class RetryTarget : public qe::Ref {};

// Never released, because scheduling, checking and unscheduling must all name the same object and
// key.
qe::Ref& retryTarget() {
    static RetryTarget* target = new RetryTarget();
    return *target;
}

const char* const kRetryKey = "SaveKeeper::retry";

bool write(const std::string& key, const Value& value) {
    DBManager* store = DBManager::shareInstance();
    return std::visit([&](auto v) { return store->setValueForKey(v, key); }, value);
}

void scheduleRetries() {
    qe::Scheduler& scheduler = qe::Scheduler::getInstance();
    if (scheduler.isScheduled(&retryTarget(), kRetryKey)) return;
    scheduler.schedule(
        &retryTarget(), kRetryKey, [](float) { retryNow(); }, kRetryInterval, qe::kRepeatForever, 0, false);
}

void settle() {
    if (hasUnsavedChanges()) {
        DataNotices::tell(DataNotices::Notice::CannotSaveYet);
        scheduleRetries();
    } else {
        qe::Scheduler::getInstance().unschedule(&retryTarget(), kRetryKey);
    }
}

bool storeOrKeep(const Value& value, const std::string& key) {
    bool stored = write(key, value);
    // Success also drops an older value kept for this key; otherwise the next retry would write it
    // over the newer one.
    if (stored)
        state().settings.erase(key);
    else
        state().settings[key] = value;
    settle();
    return stored;
}

}  // namespace

bool storeSetting(bool value, const std::string& key) { return storeOrKeep(value, key); }

bool storeSetting(long long value, const std::string& key) { return storeOrKeep(value, key); }

void profileSaveFailed() {
    state().profileUnsaved = true;
    settle();
}

// Settings that fail again stay in the map, so settle() keeps the timer running for them.
void profileSaved() {
    state().profileUnsaved = false;
    // A write that works now is the moment to store what earlier ones could not.
    for (auto it = state().settings.begin(); it != state().settings.end();)
        it = write(it->first, it->second) ? state().settings.erase(it) : std::next(it);
    settle();
}

bool hasUnsavedChanges() { return state().profileUnsaved || !state().settings.empty(); }

bool isProfileUnsaved() { return state().profileUnsaved; }

// The answer counts only reports that arrived before saveProfile() returned; a profile save that
// reports later still reads as unsaved here.
bool retryNow() {
    if (state().profileUnsaved) {
        // The profile's save reports back through profileSaved / profileSaveFailed.
        static_cast<void>(PlayerProfile::shareInstance()->saveProfile());
    } else {
        // With no profile save due, this call serves as the retry for the settings alone.
        profileSaved();
    }
    return !hasUnsavedChanges();
}

void forgetAll() {
    state() = State();
    qe::Scheduler::getInstance().unschedule(&retryTarget(), kRetryKey);
}

}  // namespace SaveKeeper
