/*
 * Checks the life of a job: idle, in process, finished and waiting to be collected, expired, and
 * idle again after a reset. The start time changes its meaning on the way: it marks the start of
 * the work, then the start of the collection window, and is 0 once the job has expired. Starting a
 * job also raises a static count of running jobs, which finishing or cancelling lowers. later()
 * lets time pass and ticks the objects, whereas moving qe::Clock directly changes nothing until
 * frame() runs.
 */
#include "Classes/Database/DBTask.h"
#include "Classes/Object/TaskObject.h"
#include "engine/base/Array.h"
#include "tests/support/ExpectedMessages.h"
#include "tests/support/ProfileFixture.h"

namespace {

class TaskObjectTest : public ProfileFixture {
protected:
    // Makes a job outside the profile; the duration is in seconds and the gems are the full price
    // for skipping it.
    static TaskObject* job(int duration, int requireGem = 5) {
        DBTask* row = DBTask::create();
        row->setDuration(duration);
        row->setRequireGem(requireGem);
        row->setNameKey("job_test");
        return TaskObject::createWithDBTask(row);
    }
    // A job of the profile itself, so its transitions show in the stored profile.
    static TaskObject* profileJob() {
        return qe::as<TaskObject>(PlayerProfile::shareInstance()->getTaskObjectArray()->objectAtIndex(0));
    }
    // Gives -1 when the saved profile holds no status for the job.
    static int storedStatus(TaskObject* task) {
        auto* status = qe::as<Number<int>>(storedMember("taskObjRoot", task->getDBTask()->getNameKey(), "status"));
        return status ? status->getValue() : -1;
    }
};

TEST_F(TaskObjectTest, CollectionWindowIsAnHourOrHalfOfALongJob) {
    // The window is half the duration in whole seconds, but at least 3600. Half of 7199 is 3599
    // and is raised to 3600, 10800 gives 5400, and 86401 gives 43200 with the odd second dropped.
    const struct {
        int duration;
        int window;
    } cases[] = {{60, 3600}, {3600, 3600}, {7199, 3600}, {7200, 3600}, {10800, 5400}, {86401, 43200}};
    for (const auto& c : cases) {
        SCOPED_TRACE("a job of " + std::to_string(c.duration) + " s");
        TaskObject* task = job(c.duration);
        EXPECT_EQ(task->getExpireTime(), c.window);
        EXPECT_EQ(task->getRemainTime(), c.duration);
        EXPECT_EQ(task->status, TASK_STATUS_IDLE);
    }
}

TEST_F(TaskObjectTest, RunsThroughItsStatesAndSavesEachTransition) {
    TaskObject* task = profileJob();
    int duration = task->getDBTask()->getDuration();
    task->startTask();
    EXPECT_EQ(task->status, TASK_STATUS_IN_PROCESS);
    EXPECT_EQ(task->getStartTime(), kStart);
    EXPECT_EQ(storedStatus(task), TASK_STATUS_IN_PROCESS);
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 1);

    later(duration - 1);
    EXPECT_EQ(task->status, TASK_STATUS_IN_PROCESS);
    EXPECT_EQ(task->getRemainTime(), 1);

    later(1);
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
    // Finishing restarts the timer at the current time, so from here the remaining time counts
    // down the collection window instead of the work.
    EXPECT_EQ(task->getStartTime(), now());
    EXPECT_EQ(task->getRemainTime(), task->getExpireTime());
    EXPECT_EQ(storedStatus(task), TASK_STATUS_FINISH);
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 0);

    later(task->getExpireTime() - 1);
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
    later(1);
    EXPECT_EQ(task->status, TASK_STATUS_EXPIRE);
    EXPECT_EQ(task->getStartTime(), 0);
    EXPECT_EQ(storedStatus(task), TASK_STATUS_EXPIRE);

    task->reset();
    EXPECT_EQ(task->status, TASK_STATUS_IDLE);
    EXPECT_EQ(task->getRemainTime(), duration);
    EXPECT_EQ(storedStatus(task), TASK_STATUS_IDLE);
}

TEST_F(TaskObjectTest, JobFinishedWhileClosedGetsItsWholeWindowFromTheNextFrame) {
    TaskObject* task = job(3600);
    task->startTask();
    // Only the clock moves here, with no tick, so a single frame sees 6600 seconds at once. The
    // window opens at that frame and not at the job's real end, which would leave the player 600
    // of the 3600 seconds.
    qe::Clock::advance(3600 + 3000);  // the game was closed past the end of the job
    frame();
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
    EXPECT_EQ(task->getStartTime(), kStart + 6600);
    EXPECT_EQ(task->getRemainTime(), 3600);
}

TEST_F(TaskObjectTest, OnlyStartingAndLeavingInProcessMoveTheCount) {
    TaskObject* first = job(600);
    TaskObject* second = job(600);
    first->startTask();
    first->startTask();  // already running: not started again
    first->setStatus(TASK_STATUS_IN_PROCESS);
    second->startTask();
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 2);

    TaskObject* idle = job(600);
    idle->cancelTask();  // not in process: nothing happens
    EXPECT_EQ(idle->status, TASK_STATUS_IDLE);
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 2);

    first->cancelTask();
    EXPECT_EQ(first->status, TASK_STATUS_IDLE);
    EXPECT_EQ(first->getStartTime(), 0);
    second->setStatus(TASK_STATUS_EXPIRE);  // not a way out of in process that the count knows
    // Two were running and the cancel took one away. Setting the second job to expired directly
    // leaves the count as it is, so code that ends a running job has to go through finishing or
    // cancelling.
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 1);
}

TEST_F(TaskObjectTest, PauseFreezesTheTimer) {
    TaskObject* task = job(600);
    task->startTask();
    task->setPause(true);
    later(900);
    EXPECT_EQ(task->status, TASK_STATUS_IN_PROCESS);
    // The pause holds back the change of state, but the start time is not shifted by the 900
    // seconds spent in it. They count as elapsed, so the first frame after the pause finds the 600
    // second job over.
    task->setPause(false);
    frame();
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
}

TEST_F(TaskObjectTest, SkipPriceFallsWithTheMinutesLeft) {
    TaskObject* task = job(3600, 5);
    EXPECT_EQ(task->getCurrentRequireGem(), 0);  // idle
    task->startTask();
    // The prices fit 6/60 gems a minute for a 5 gem job of 60 minutes, cut to a whole number and
    // held between 1 and 5. At 1800 s, 30 minutes are left and cost 3; at 3541 s, the last 59 s
    // make no whole minute and cost the minimum of 1.
    const struct {
        int elapsed;
        int price;
    } cases[] = {{0, 5}, {1800, 3}, {3000, 1}, {3541, 1}, {3599, 1}, {4000, 1}};
    for (const auto& c : cases) {
        // No frame runs inside the loop, so at 4000 s the job is past its end but still in
        // process, and the price must stay at 1 rather than drop below it.
        qe::Clock::setManual(kStart + c.elapsed);
        EXPECT_EQ(task->getCurrentRequireGem(), c.price) << c.elapsed;
    }
    frame();
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
    EXPECT_EQ(task->getCurrentRequireGem(), 0);
}

TEST_F(TaskObjectTest, SkipPriceOfOddCatalogueRowsStaysSound) {
    TaskObject* free = job(3600, 0);
    free->startTask();
    EXPECT_EQ(free->getCurrentRequireGem(), 0);  // a job that costs nothing is never charged a gem
    TaskObject* tooShort = job(30, 4);
    tooShort->startTask();
    EXPECT_EQ(tooShort->getCurrentRequireGem(), 4);  // no whole minute to divide by
}

TEST_F(TaskObjectTest, AStartTimeFromADamagedSaveDoesNotOverflow) {
    TaskObject* task = job(3600);
    // Subtracting this start time from any positive current time gives more than a 32-bit int can
    // hold. The elapsed time must still come out as long past the end, which means the lowest
    // price and a finish on the next frame.
    task->setStartTime(-2147483647);
    task->setStatus(TASK_STATUS_IN_PROCESS);
    EXPECT_EQ(task->getCurrentRequireGem(), 1);
    frame();
    EXPECT_EQ(task->status, TASK_STATUS_FINISH);
}

TEST_F(TaskObjectTest, StartingWithoutItsJobReportsAndStillStarts) {
    TaskObject* task = TaskObject::createWithDBTask(nullptr);
    qtest::ExpectMessageBox reported("Assert error", "function:startTask ", 1);
    task->startTask();
    ASSERT_EQ(qe::MessageBox::log().size(), 1u);
    EXPECT_EQ(qe::MessageBox::log()[0].title, "Assert error");
    EXPECT_EQ(task->getStartTime(), kStart);
    later(100000);  // nothing to count without a duration
    EXPECT_EQ(task->status, TASK_STATUS_IN_PROCESS);
}

TEST_F(TaskObjectTest, DestroyedObjectsStopTicking) {
    TaskObject* task = job(60);
    task->retain();
    task->startTask();
    // Drops the pool's reference, so the one retained above is the last and the release below
    // destroys a job that is still in process. The 120 seconds after it pass the job's end at 60.
    qe::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(task->getReferenceCount(), 1u);  // the scheduler holds no reference of its own
    task->release();
    later(120);  // under the address sanitizer, a tick of the freed object would be caught here
}

}  // namespace
