/*
 * Moves a job through idle, in process, finished and expired. startTask() stores the start time,
 * and update() compares it with the wall clock on every frame to finish the job and later to
 * expire it. startTime_ serves both phases: first the start of the work, then the start of the
 * collection window. Status changes go through setStatus(), which keeps the shared count of
 * running jobs right.
 */
#include "Classes/Object/TaskObject.h"

#include "Classes/Database/DBTask.h"
#include "Classes/Object/Countdown.h"
#include "Classes/Object/FrameTicker.h"
#include "Classes/Object/SkipPrice.h"
#include "Classes/PlayerProfile.h"
#include "engine/base/SoftAssert.h"

namespace {

int concurrentTotalTask = 0;

void saveProfile() { PlayerProfile::shareInstance()->saveChanges(); }

}  // namespace

TaskObject* TaskObject::createWithDBTask(DBTask* task) {
    auto* object = new TaskObject();
    object->setDBTask(task);
    // init() reads the duration from the job, so the job has to be set before it.
    object->init();
    object->autorelease();
    return object;
}

int TaskObject::getConcurrentTotalTask() { return concurrentTotalTask; }

void TaskObject::resetConcurrentTotalTask() { concurrentTotalTask = 0; }

TaskObject::TaskObject() {
    ticker_ = FrameTicker::createRetained([this](float dt) { update(dt); });
}

TaskObject::~TaskObject() {
    // Stops the callback, which holds a bare pointer to this object, before the object goes.
    ticker_->stopAndRelease();
    qe::releaseAndNull(dbTask_);
}

void TaskObject::setDBTask(DBTask* task) { qe::assignRetained(dbTask_, task); }

int TaskObject::duration() const { return dbTask_ ? dbTask_->getDuration() : 0; }

void TaskObject::setStatus(TaskStatus newStatus) {
    // The old status decides how the count moves, so it is compared before being overwritten.
    if (status == TASK_STATUS_IN_PROCESS && (newStatus == TASK_STATUS_IDLE || newStatus == TASK_STATUS_FINISH))
        --concurrentTotalTask;
    else if (newStatus == TASK_STATUS_IN_PROCESS && status != TASK_STATUS_IN_PROCESS)
        ++concurrentTotalTask;
    status = newStatus;
}

bool TaskObject::init() {
    startTime_ = 0;
    remainTime_ = duration();
    // A job of 3600 seconds gets a window of 3600, one of 28800 gets 14400.
    expireTime_ = remainTime_ < 7200 ? 3600 : remainTime_ / 2;
    setStatus(TASK_STATUS_IDLE);
    return true;
}

void TaskObject::startTask() {
    if (status != TASK_STATUS_IDLE) return;
    setStatus(TASK_STATUS_IN_PROCESS);
    QE_SOFT_ASSERT(dbTask_);
    startTime_ = countdownNow();
    saveProfile();
}

void TaskObject::cancelTask() {
    if (status != TASK_STATUS_IN_PROCESS) return;
    // init() goes back to idle through setStatus(), which also takes the job off the running
    // count.
    init();
    saveProfile();
}

// Unlike cancelTask() this works from any status, so it also brings back an expired job.
void TaskObject::reset() {
    init();
    saveProfile();
}

void TaskObject::update(float) {
    // Without its catalogue job a task has no duration to count; it stays as it is.
    if (pause_ || !dbTask_) return;
    long long now = countdownNow();
    if (status == TASK_STATUS_IN_PROCESS) {
        remainTime_ = countdownSecondsLeft(duration(), startTime_, now);
        if (remainTime_ > 0) return;
        // The collection window opens when the job is seen to finish, so a job that ended while
        // the game was closed still gets its whole window.
        setStatus(TASK_STATUS_FINISH);
        // From here startTime_ marks the start of the window, and the next block, run in the same
        // tick, replaces the spent remainTime_ with the window's length.
        startTime_ = now;
        saveProfile();
    }
    if (status == TASK_STATUS_FINISH) {
        remainTime_ = countdownSecondsLeft(expireTime_, startTime_, now);
        if (remainTime_ > 0) return;
        setStatus(TASK_STATUS_EXPIRE);
        startTime_ = 0;
        saveProfile();
    }
}

int TaskObject::getCurrentRequireGem() const {
    if (status != TASK_STATUS_IN_PROCESS || !dbTask_) return 0;
    int d = dbTask_->getDuration();
    // Worked out from the clock instead of remainTime_, which stands still while paused. A
    // 60-minute job priced at 10 gems with 30 minutes left costs 30 * 11 / 60 = 5.5, cut to 5.
    return getSkipGemPrice(countdownSecondsLeft(d, startTime_, countdownNow()) / 60, dbTask_->getRequireGem(), d / 60);
}
