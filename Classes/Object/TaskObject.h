#pragma once
#include "engine/base/Ref.h"

class DBTask;
class FrameTicker;

enum TaskStatus : int {
    TASK_STATUS_IDLE = 0,
    TASK_STATUS_IN_PROCESS = 1,
    TASK_STATUS_FINISH = 2,
    TASK_STATUS_EXPIRE = 3,
};

// The timer of one catalogue job: idle, in process, finished (the wage waits through a
// collection window) and expired. Times are wall-clock seconds from the engine clock, so a job
// keeps running while the game is closed; the object ticks itself every frame and saves the
// profile at every transition. A process-wide count of jobs in process is kept by setStatus().
class TaskObject : public qe::Ref {
public:
    // Schedules the per-frame tick, sets the job and resets the timer (idle).
    static TaskObject* createWithDBTask(DBTask* task);
    static int getConcurrentTotalTask();
    static void resetConcurrentTotalTask();

    ~TaskObject() override;

    virtual void update(float dt);
    virtual DBTask* getDBTask() const { return dbTask_; }
    virtual void setDBTask(DBTask* task);
    // Seconds since 1970 (64 bits, like every stored wall-clock time).
    virtual long long getStartTime() const { return startTime_; }
    virtual void setStartTime(long long time) { startTime_ = time; }
    virtual int getExpireTime() const { return expireTime_; }
    virtual void setExpireTime(int time) { expireTime_ = time; }
    virtual int getRemainTime() const { return remainTime_; }
    virtual void setRemainTime(int time) { remainTime_ = time; }
    virtual bool getPause() const { return pause_; }
    virtual void setPause(bool pause) { pause_ = pause; }

    // Keeps the concurrent count: leaving "in process" for idle or finish counts down, entering
    // it counts up (never twice for the same job).
    void setStatus(TaskStatus status);
    TaskStatus getStatus() const { return status; }
    // Back to idle with a fresh timer: start 0, the full duration left, the collection window of
    // an hour, or half the job for jobs of two hours and more.
    bool init();
    void startTask();
    void cancelTask();
    void reset();
    // Gems to finish now; 0 unless in process.
    int getCurrentRequireGem() const;

    // Read directly by the job cell; written only through setStatus().
    TaskStatus status = TASK_STATUS_IDLE;

private:
    TaskObject();
    int duration() const;

    DBTask* dbTask_ = nullptr;
    long long startTime_ = 0;
    int expireTime_ = 0;
    int remainTime_ = 0;
    bool pause_ = false;
    FrameTicker* ticker_ = nullptr;
};
