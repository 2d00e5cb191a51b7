// A job row on its own: what it shows for each state of its task, its length in words, the lock
// and the buttons' notifications.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UI/TaskNotifications.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/jobs/TaskSceneTestBase.h"

namespace {

// Rows here are built by hand and the job centre is not opened, so nothing answers a row's
// notifications and its look follows from the task and the lock alone.
class TaskCellTest : public TaskSceneTestBase {
protected:
    // A row on stage for a job of the given length and price, not taken from the catalogue so
    // the figures are the test's own.
    TaskCell* rowFor(int duration, int requireGem = 5, int level = 1) {
        // The job gets its figures before the task wraps it and before the row is given that task,
        // so neither can read a half-filled job. The fixed values come back as expected texts in
        // the tests: 300 as "+300", 20 as "+20", and task ID 4 in the picture's path.
        DBTask* job = DBTask::create();
        job->setDuration(duration);
        job->setRequireGem(requireGem);
        job->setRewardCoin(300);
        job->setRewardExp(20);
        job->setLevel(level);
        job->setTaskID(4);
        job->setNameKey("job_dog_walker");
        task_ = TaskObject::createWithDBTask(job);
        TaskCell* cell = TaskCell::create();
        cell->setTaskObject(task_);
        scene_->addChild(cell);
        return cell;
    }
    static std::string backgroundOf(TaskCell* cell) { return cell->getBackground()->getTexture()->getPath(); }
    // Points to the task of the row built last and is not retained here. A second call of rowFor
    // moves it on, so a test must finish with the first task before it builds another row.
    TaskObject* task_ = nullptr;
};

// A length that divides by 3600 is told in hours, the rest in minutes rounded down: 5400 is 90
// mins, not one and a half hours, and 5430 / 60 = 90.5 also gives 90. The singular exists for the
// hour alone; 60 seconds still reads "1 mins".
TEST_F(TaskCellTest, LengthReadsInWholeHoursWhenItIsSomeAndInMinutesOtherwise) {
    struct Case {
        int duration;
        const char* number;
        const char* unit;
    } cases[] = {
        {60, "1", "mins"},    {119, "1", "mins"},    {3599, "59", "mins"}, {3600, "1", "hr"},   {5400, "90", "mins"},
        {5430, "90", "mins"}, {7199, "119", "mins"}, {7200, "2", "hrs"},   {10800, "3", "hrs"}, {43200, "12", "hrs"},
    };
    for (const Case& c : cases) {
        TaskCell* cell = rowFor(c.duration);
        // No frame runs between building the row and reading it, so the length must be written
        // while the row is being set up and not in its per-frame update.
        EXPECT_EQ(cell->getRequireTimeLabel()->getString(), c.number) << c.duration;
        EXPECT_EQ(cell->getTimeStringLabel()->getString(), c.unit) << c.duration;
    }
}

TEST_F(TaskCellTest, LengthUnderAMinuteLeavesTheLabelsAsARecycledRowHadThem) {
    TaskCell* cell = rowFor(600);
    // The second job goes into the same row, as a table does when it reuses a cell. Its 30 seconds
    // make neither a whole hour nor a whole minute, so the "10" and "mins" of the 600-second job
    // stay.
    DBTask* brief = DBTask::create();
    brief->setDuration(30);
    brief->setTaskID(4);
    task_ = TaskObject::createWithDBTask(brief);
    cell->setTaskObject(task_);
    EXPECT_EQ(cell->getRequireTimeLabel()->getString(), "10");
    EXPECT_EQ(cell->getTimeStringLabel()->getString(), "mins");
}

TEST_F(TaskCellTest, ShowsTheJobsWageExperienceTitleAndLevel) {
    // Level 7 differs from the helper's default of 1, so the label must have taken it from this
    // job. The title shows that the name key is translated and not printed raw.
    TaskCell* cell = rowFor(600, 5, 7);
    EXPECT_EQ(cell->getCoinLabel()->getString(), "+300");
    EXPECT_EQ(cell->getExpLabel()->getString(), "+20");
    EXPECT_EQ(cell->getJobTitleLabel()->getString(), "Dog Walker");
    EXPECT_EQ(cell->getLevelLabel()->getString(), "7");
    EXPECT_EQ(cell->getJobPicture()->getTexture()->getPath(), "task/job_icon_4.png");
}

TEST_F(TaskCellTest, EachStateOfTheTaskHasItsOwnLook) {
    struct Case {
        const char* name;
        TaskStatus status;
        int startedAgo;  // seconds before now
        const char* background;
        bool start, timeBar, skip, cancel, collect, expired;
    } cases[] = {
        {"idle", TASK_STATUS_IDLE, 0, "task/job_bg_a.png", true, false, false, false, false, false},
        {"in process", TASK_STATUS_IN_PROCESS, 100, "task/job_bg_a.png", false, true, true, true, false, false},
        {"finished", TASK_STATUS_FINISH, 100, "task/job_bg_b.png", false, false, false, false, true, false},
        {"expired", TASK_STATUS_EXPIRE, 0, "task/job_bg_c.png", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        TaskCell* cell = rowFor(600);
        // The status is written directly, without startTask, so the start time has to be set by
        // hand as well. In the running case 100 of the 600 seconds are gone; the 500 left keep the
        // two frames from finishing the job.
        task_->setStatus(c.status);
        task_->setStartTime(static_cast<int>(qe::Clock::nowSeconds()) - c.startedAgo);
        // The row was built while its task was idle, so it needs frames to pick up the status set
        // since.
        frames(2);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backgroundOf(cell), c.background);
        EXPECT_EQ(shown(cell->getStartMenu()), c.start);
        EXPECT_EQ(shown(cell->getTimeBar()), c.timeBar);
        EXPECT_EQ(shown(cell->getRemainTimeLabel()), c.timeBar);
        EXPECT_EQ(shown(cell->getSkipMenu()), c.skip);
        EXPECT_EQ(shown(cell->getCancelMenu()), c.cancel);
        EXPECT_EQ(shown(cell->getCollectMenu()), c.collect);
        EXPECT_EQ(shown(cell->getExpiredMenu()), c.expired);
        EXPECT_FALSE(shown(cell->getLockOverlay()));
        cell->removeFromParent();
    }
}

TEST_F(TaskCellTest, RunningJobShowsItsTimeLeftProgressAndTheSkipPriceOfThatMoment) {
    // An hour's job of 5 gems, 30 minutes and 5 seconds in: 29:55 left, half done, 3 gems.
    TaskCell* cell = rowFor(3600, 5);
    // Starting comes before the clock moves, so all 1805 seconds count as worked: 3600 - 1805 =
    // 1795 seconds, which is 29 minutes and 55 seconds.
    task_->startTask();
    qe::Clock::advance(1805);
    frames(1);
    EXPECT_EQ(cell->getRemainTimeLabel()->getString(), "00:29:55");
    // One percent of the hour is 36 seconds, so the bar stands at about 50.14, just past the
    // middle.
    EXPECT_NEAR(cell->getProgress()->getPercentage(), 1805.0f / 36, 0.01f);
    EXPECT_EQ(cell->getSkipPriceLabel()->getString(), "2");
    EXPECT_EQ(cell->getSkipPriceLabel()->getString(), std::to_string(task_->getCurrentRequireGem()));

    // Hours are written out too.
    TaskCell* longer = rowFor(10800, 28);
    // By now task_ names the longer row's task, so this starts the second job; the first one is
    // still on stage and runs on beside it.
    task_->startTask();
    qe::Clock::advance(1);
    frames(1);
    EXPECT_EQ(longer->getRemainTimeLabel()->getString(), "02:59:59");
    EXPECT_EQ(longer->getSkipPriceLabel()->getString(), "28");
}

TEST_F(TaskCellTest, FinishedJobWhoseWindowRanOutLooksExpiredBeforeItsTaskTurns) {
    TaskCell* cell = rowFor(600);
    task_->setStatus(TASK_STATUS_FINISH);
    task_->setRemainTime(0);
    // The task itself stands still (as while a popup asks about it), so only the row decides.
    task_->setPause(true);
    frames(1);
    // Checks the premise: had the task turned by itself, the expired look below would say nothing
    // about the row's own decision.
    EXPECT_EQ(task_->status, TASK_STATUS_FINISH);
    EXPECT_EQ(backgroundOf(cell), "task/job_bg_c.png");
    EXPECT_TRUE(shown(cell->getExpiredMenu()));
    EXPECT_FALSE(shown(cell->getCollectMenu()));
}

TEST_F(TaskCellTest, RunningJobWithNoTimeLeftLooksFinished) {
    TaskCell* cell = rowFor(600);
    task_->startTask();
    // The pause has to be in place before the frame runs, or the task could finish by itself and
    // the row would merely be following its status. The zero is written after startTask so that
    // starting cannot overwrite it.
    task_->setPause(true);
    task_->setRemainTime(0);
    frames(1);
    EXPECT_EQ(task_->status, TASK_STATUS_IN_PROCESS);
    EXPECT_TRUE(shown(cell->getCollectMenu()));
    EXPECT_FALSE(shown(cell->getTimeBar()));
}

TEST_F(TaskCellTest, LockedRowShowsTheLevelAndHasNeitherStartNorCancel) {
    TaskCell* cell = rowFor(600, 5, 12);
    cell->setLocked(true);
    frames(1);
    EXPECT_TRUE(shown(cell->getLockOverlay()));
    EXPECT_EQ(cell->getLevelLabel()->getString(), "12");
    EXPECT_FALSE(shown(cell->getStartMenu()));
    EXPECT_FALSE(shown(cell->getCancelMenu()));
    EXPECT_EQ(backgroundOf(cell), "task/job_bg_a.png");

    // The same row and task are used again, so the start button has to come back from clearing the
    // lock alone.
    cell->setLocked(false);
    frames(1);
    EXPECT_FALSE(shown(cell->getLockOverlay()));
    EXPECT_TRUE(shown(cell->getStartMenu()));
}

TEST_F(TaskCellTest, ExpiredAnimationIsStartedOnceAndCyclesThroughItsThreeFrames) {
    TaskCell* cell = rowFor(600);
    task_->setStatus(TASK_STATUS_EXPIRE);
    frames(1);
    qe::Sprite* button = cell->getExpiredSprite();
    qe::Action* animation = button->getActionByTag(TaskCell::kExpiredAnimationTag);
    ASSERT_NE(animation, nullptr);
    frames(5);
    // Finding the same action object after five more frames shows that the update did not restart
    // the animation, which would hold it at its first picture. The count of one also rules out a
    // second, untagged action.
    EXPECT_EQ(button->getActionByTag(TaskCell::kExpiredAnimationTag), animation);
    EXPECT_EQ(button->numberOfRunningActions(), 1u);

    std::set<std::string> seen;
    // The picture is sampled after each of 70 frames and the set swallows repeats. The test
    // therefore fixes which three images appear, but not their order or how long they stay.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        seen.insert(button->getImageFile());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"task/expired_00.png", "task/expired_01.png", "task/expired_02.png"}));
}

TEST_F(TaskCellTest, ButtonsPostTheirNotificationAndSkipAndCancelPauseTheTask) {
    struct Case {
        const char* notification;
        // The handlers are called through member pointers with a null sender, so they have to work
        // without the menu item that was tapped.
        void (TaskCell::*press)(qe::Ref*);
        bool pauses;
    } cases[] = {
        {TASK_CELL_START_JOB_PRESSED_NOTIFICATION, &TaskCell::startPressed, false},
        {TASK_CELL_SKIP_PRESSED_NOTIFICATION, &TaskCell::skipPressed, true},
        {TASK_CELL_CANCEL_PRESSED_NOTIFICATION, &TaskCell::cancelPressed, true},
        {TASK_CELL_FINISH_PRESSED_NOTIFICATION, &TaskCell::finishPressed, false},
        {TASK_CELL_EXPIRED_PRESSED_NOTIFICATION, &TaskCell::expiredPressed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        TaskCell* cell = rowFor(600);
        std::vector<qe::Ref*>& posted = record(c.notification);
        (cell->*c.press)(nullptr);
        ASSERT_EQ(posted.size(), 1u) << c.notification;
        // The posted object is the row itself; a listener learns from it which job is meant.
        EXPECT_EQ(posted[0], cell);
        EXPECT_EQ(task_->getPause(), c.pauses) << c.notification;
        // The listener is taken off before the next case records another name, so no registration
        // carries over from one case to the next.
        qe::NotificationCenter::getInstance()->removeAllObservers(&listener_);
        posted.clear();
    }
}

}  // namespace
