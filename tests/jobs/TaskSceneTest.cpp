// The job centre with the real catalogue and profile: the list, starting up to three jobs, the
// confirmations of skip and cancel, wages, shortfalls and level-ups.
#include <gtest/gtest.h>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/UI/TaskNotifications.h"
#include "Localization/LocalizedString.h"
#include "tests/jobs/TaskSceneTestBase.h"

namespace {

class TaskSceneTest : public TaskSceneTestBase {
protected:
    // The base class has to run first because it prepares the profile whose level is raised here.
    // Tests about locks lower the level again before they open the job centre.
    void SetUp() override {
        TaskSceneTestBase::SetUp();
        // Level 10 opens the first eight jobs of the catalogue.
        profile()->setLevel(10);
    }
    // A new profile holds 100 gems, the figure that the expectations below start from.
    static int gems() { return profile()->getGem(); }
};

TEST_F(TaskSceneTest, ListsEveryCatalogueJobTopToBottomInCatalogueOrder) {
    TaskScene* centre = openJobCentre();
    qe::Array* tasks = profile()->getTaskObjectArray();
    ASSERT_EQ(centre->numberOfCellsInTableView(centre->getTableView()), tasks->count());
    ASSERT_GE(tasks->count(), 4u);
    // The table counts its rows from the bottom, so position p is table index count - 1 - p. The
    // first, second and last positions cover both ends of that reversal.
    for (unsigned int position : {0u, 1u, static_cast<unsigned int>(tasks->count() - 1)}) {
        SCOPED_TRACE("row " + std::to_string(position));
        TaskCell* row = rowOf(centre, static_cast<int>(position));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getTaskObject(), tasks->objectAtIndex(position));
        // taskForRow takes the table's index and not the catalogue position, which is why the
        // row's own getIdx is passed.
        EXPECT_EQ(centre->taskForRow(row->getIdx()), row->getTaskObject());
    }
    // The first job is the top row on screen.
    TaskCell* first = rowOf(centre, 0);
    TaskCell* second = rowOf(centre, 1);
    // Each rowOf call scrolls the list, so one offset is set before the two heights are compared.
    // World y grows upwards, and the larger value is the higher row.
    centre->getTableView()->setContentOffset(centre->getTableView()->minContainerOffset());
    EXPECT_GT(first->convertToWorldSpace(qe::Vec2(0, 0)).y, second->convertToWorldSpace(qe::Vec2(0, 0)).y);
}

TEST_F(TaskSceneTest, RowsBelowThePlayersLevelAreLockedAndOpenOnALevelUpWhereTheListWas) {
    profile()->setLevel(1);
    TaskScene* centre = openJobCentre();
    TaskCell* third = rowOf(centre, 2);  // level 2
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->getLocked());
    EXPECT_FALSE(rowOf(centre, 0)->getLocked());

    // Called for its scrolling alone: the check of row 0 had moved the list back to the top, and
    // the offset remembered next should belong to the third row.
    rowOf(centre, 2);
    const qe::Vec2 offset = centre->getTableView()->getContentOffset();
    // The level changes before the notification goes out, so a handler that compares levels
    // already sees 2.
    profile()->setLevel(2);
    qe::NotificationCenter::getInstance()->postNotification("PLAYER_LEVEL_UP_NOTIFICATION",
                                                            RewardObject::createWithID("myProfile"));
    // Has to be checked before rowOf is used again, since that helper sets the offset itself and
    // would hide a jump.
    EXPECT_EQ(centre->getTableView()->getContentOffset(), offset);
    // Uses the index formula of rowOf without its scrolling. The cell is looked up afresh because
    // a reload may have put another one in this place, so the earlier pointer says nothing about
    // the row now showing.
    TaskCell* reloaded =
        dynamic_cast<TaskCell*>(centre->getTableView()->cellAtIndex(centre->getTaskArray()->count() - 1 - 2));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->getLocked());
    EXPECT_TRUE(rowOf(centre, 3)->getLocked());
}

TEST_F(TaskSceneTest, FourthJobIsRefusedUntilOneOfTheThreeIsCollectedOrCancelled) {
    struct Case {
        const char* name;
        bool collect;  // else cancel
    } cases[] = {{"collected", true}, {"cancelled", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskScene* centre = openJobCentre();
        // Three starts take all the places there are; the count asserted next is what makes the
        // fourth start a refusal and not an ordinary one.
        for (int position = 0; position < 3; ++position) centre->taskStartPressed(rowOf(centre, position));
        ASSERT_EQ(TaskObject::getConcurrentTotalTask(), 3);

        centre->taskStartPressed(rowOf(centre, 3));
        EXPECT_EQ(task(3)->status, TASK_STATUS_IDLE);
        frames(60);
        ASSERT_NE(frontConfirm(), nullptr);
        EXPECT_EQ(frontConfirm()->getString(), LocalizedString("job_exceed_text"));
        EXPECT_EQ(frontConfirm()->getPopupType(), CONFIRM_POPUP_TYPE_OK);
        // A popup with a single OK button is answered with the same tag as Yes.
        answerFrontPopup(ConfirmPopup::kYesTag);
        EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 3);

        if (c.collect) {
            // Moves the clock by exactly the first job's length, so the job is finished while its
            // time for collecting has just begun. Until it is collected it still holds its place
            // among the three.
            qe::Clock::advance(task(0)->getDBTask()->getDuration());
            frames(1);
            ASSERT_EQ(task(0)->status, TASK_STATUS_FINISH);
            rowOf(centre, 0)->finishPressed(nullptr);
        } else {
            rowOf(centre, 0)->cancelPressed(nullptr);
            answerFrontPopup(ConfirmPopup::kYesTag);
        }
        EXPECT_EQ(task(0)->status, TASK_STATUS_IDLE);
        centre->taskStartPressed(rowOf(centre, 3));
        EXPECT_EQ(task(3)->status, TASK_STATUS_IN_PROCESS);
        // The count is back at three, now made up of the jobs at positions 1, 2 and 3.
        EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 3);

        // Both cases share one profile and one running count, so all four jobs are reset here.
        // Without that the second case would start with its places taken and its first assertion
        // on the count would fail.
        for (int position = 0; position < 4; ++position) task(position)->reset();
        centre->removeFromParent();
        frames(60);
    }
}

TEST_F(TaskSceneTest, JobEndingWhileItsSkipIsAskedStaysRunningAndFinishesTheFrameAfterNo) {
    TaskScene* centre = openJobCentre();
    TaskCell* row = rowOf(centre, 0);
    centre->taskStartPressed(row);
    // Asking about the skip pauses the task. This is what the rest of the test depends on.
    row->skipPressed(nullptr);
    frames(60);
    ASSERT_NE(frontConfirm(), nullptr);
    EXPECT_EQ(frontConfirm()->getTag(), TaskScene::kSkipConfirmTag);
    EXPECT_EQ(frontConfirm()->getString(), LocalizedString("finish_task_text"));

    // Five seconds past the end, so an unpaused task would finish in the very next frame. Three
    // frames run and the job still counts as running.
    qe::Clock::advance(task(0)->getDBTask()->getDuration() + 5);
    frames(3);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IN_PROCESS);
    EXPECT_TRUE(shown(row->getTimeBar()));

    answerFrontPopup(ConfirmPopup::kNoTag);
    // No lifts the pause, and the frames that answerFrontPopup runs after the answer let the task
    // notice that its time is up.
    EXPECT_FALSE(task(0)->getPause());
    EXPECT_EQ(task(0)->status, TASK_STATUS_FINISH);
    EXPECT_TRUE(shown(row->getCollectMenu()));
    // Declining costs nothing, even though the job ended while the question was open.
    EXPECT_EQ(gems(), 100);
}

TEST_F(TaskSceneTest, SkippingAtTheStartCostsTheFullGemPriceAndPaysTheWholeWage) {
    TaskScene* centre = openJobCentre();
    // Recording starts before the skip, so the one reward expected below covers the whole action.
    std::vector<qe::Ref*>& rewards = record("REWARD_NOTIFICATION");
    TaskCell* row = rowOf(centre, 1);
    DBTask* job = task(1)->getDBTask();
    // Pins the catalogue's price, because the gem arithmetic below, 100 - 5 = 95, rests on it. A
    // changed catalogue stops the test here and not at a puzzling total.
    ASSERT_EQ(job->getRequireGem(), 5);
    const int coins = profile()->getCoin(), exp = profile()->getExp();

    centre->taskStartPressed(row);
    row->skipPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);

    EXPECT_EQ(gems(), 100 - 5);
    EXPECT_EQ(profile()->getCoin(), coins + job->getRewardCoin());
    EXPECT_EQ(profile()->getExp(), exp + job->getRewardExp());
    EXPECT_EQ(task(1)->status, TASK_STATUS_IDLE);
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 0);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(static_cast<RewardObject*>(rewards[0])->getCoin(), job->getRewardCoin());
    // Paid for and idle in the same saved state.
    EXPECT_EQ(storedCoins(), coins + job->getRewardCoin());
}

TEST_F(TaskSceneTest, SkippingWithoutEnoughGemsShowsTheGemShortfallAndTheJobRunsOn) {
    TaskScene* centre = openJobCentre();
    // Two gems against a price of five: the confirmation can be answered with Yes, but the payment
    // cannot go through.
    profile()->setGem(2);
    TaskCell* row = rowOf(centre, 1);
    const int coins = profile()->getCoin();
    centre->taskStartPressed(row);
    row->skipPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);

    // The frames run after the answer let the confirmation go, so the popup now in front is the
    // one that reports the shortfall.
    auto* shortfall = dynamic_cast<NotEnoughPopup*>(PopupManager::getFront());
    ASSERT_NE(shortfall, nullptr);
    EXPECT_EQ(shortfall->getPopupType(), NOT_ENOUGH_POPUP_TYPE_GEM);
    EXPECT_EQ(gems(), 2);
    EXPECT_EQ(profile()->getCoin(), coins);
    EXPECT_EQ(task(1)->status, TASK_STATUS_IN_PROCESS);
    // The pause set by the question must be lifted on this path too, or the unpaid job would stand
    // still for good.
    EXPECT_FALSE(task(1)->getPause());
    const int left = task(1)->getRemainTime();
    qe::Clock::advance(10);
    frames(1);
    // Ten seconds on the clock take exactly ten from the time left, which shows the job really
    // runs and is not just marked as running.
    EXPECT_EQ(task(1)->getRemainTime(), left - 10);
}

TEST_F(TaskSceneTest, CancellingAsksFirstAndNoKeepsTheJobRunningWhileYesGivesNothingBack) {
    TaskScene* centre = openJobCentre();
    TaskCell* row = rowOf(centre, 0);
    const int coins = profile()->getCoin();
    centre->taskStartPressed(row);
    row->cancelPressed(nullptr);
    frames(60);
    ASSERT_NE(frontConfirm(), nullptr);
    EXPECT_EQ(frontConfirm()->getTag(), TaskScene::kCancelConfirmTag);
    EXPECT_EQ(frontConfirm()->getString(), LocalizedString("cancel_task_text"));
    answerFrontPopup(ConfirmPopup::kNoTag);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IN_PROCESS);

    // Asks a second time about the same job, so the earlier No must have left the row able to ask
    // again.
    row->cancelPressed(nullptr);
    answerFrontPopup(ConfirmPopup::kYesTag);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IDLE);
    // The pause flag must not outlive the cancelled run, or the next start of this job would begin
    // paused.
    EXPECT_FALSE(task(0)->getPause());
    EXPECT_TRUE(shown(row->getStartMenu()));
    EXPECT_EQ(profile()->getCoin(), coins);
    EXPECT_EQ(gems(), 100);
}

TEST_F(TaskSceneTest, CollectingPaysTheWageOnceAndClearingAnExpiredJobPaysNothing) {
    TaskScene* centre = openJobCentre();
    std::vector<qe::Ref*>& rewards = record("REWARD_NOTIFICATION");
    TaskCell* row = rowOf(centre, 0);
    DBTask* job = task(0)->getDBTask();
    const int coins = profile()->getCoin();

    centre->taskStartPressed(row);
    // Exactly the job's length is enough to finish it; no extra second is needed.
    qe::Clock::advance(job->getDuration());
    frames(1);
    row->finishPressed(nullptr);
    row->finishPressed(nullptr);  // a second tap finds the job idle
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(profile()->getCoin(), coins + job->getRewardCoin());
    EXPECT_EQ(task(0)->status, TASK_STATUS_IDLE);
    EXPECT_EQ(storedCoins(), coins + job->getRewardCoin());

    centre->taskStartPressed(row);
    qe::Clock::advance(job->getDuration());
    frames(1);
    // The clock moves in two steps with a frame after each, so the task passes through finished
    // first and its time for collecting then runs out completely.
    qe::Clock::advance(task(0)->getExpireTime());
    frames(1);
    ASSERT_EQ(task(0)->status, TASK_STATUS_EXPIRE);
    EXPECT_TRUE(shown(row->getExpiredMenu()));
    // Collecting is tried on the expired job first and must pay nothing; expiredPressed is what
    // returns it to idle.
    row->finishPressed(nullptr);
    row->expiredPressed(nullptr);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IDLE);
    // Still the single reward of the first run: neither press on the expired job added one.
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(profile()->getCoin(), coins + job->getRewardCoin());
}

TEST_F(TaskSceneTest, AJobPaidForIsNeverStoredIdleWithoutItsWage) {
    // What is stored at the moment the wage is posted is what a kill then would leave: the job
    // must still be there to collect (or running, with its gems), not idle and unpaid.
    struct Case {
        const char* name;
        bool skip;
        TaskStatus storedBeforePay;
    } cases[] = {{"collected", false, TASK_STATUS_FINISH}, {"skipped", true, TASK_STATUS_IN_PROCESS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A listener registered before the profile hears the reward before the profile takes it.
        PlayerProfile::purgeInstance();
        // The value -1 means that the listener did not run or could not load a profile. No
        // expectation below accepts it, so a missed notification fails the test.
        int storedStatus = -1, storedGems = -1, storedCoinsThen = -1;
        qe::NotificationCenter::getInstance()->addObserver(
            &listener_,
            [&](qe::Ref*) {
                // Reads storage through a separate profile object, since the live one would show
                // changes that are not saved yet.
                PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
                if (!stored || !stored->loadProfile()) return;
                storedStatus = static_cast<TaskObject*>(stored->getTaskObjectArray()->objectAtIndex(0))->status;
                storedGems = stored->getGem();
                storedCoinsThen = stored->getCoin();
            },
            "REWARD_NOTIFICATION");
        // The first use of the profile after the purge creates it again, behind the listener added
        // above. Its level is not raised to 10 here, which is enough because the job at position 0
        // is open from level 1.
        profile()->newProfile();
        TaskObject::resetConcurrentTotalTask();
        const int coins = profile()->getCoin();
        TaskScene* centre = openJobCentre();
        TaskCell* row = rowOf(centre, 0);
        centre->taskStartPressed(row);
        if (c.skip) {
            row->skipPressed(nullptr);
            answerFrontPopup(ConfirmPopup::kYesTag);
        } else {
            qe::Clock::advance(task(0)->getDBTask()->getDuration());
            frames(1);
            row->finishPressed(nullptr);
        }
        EXPECT_EQ(storedStatus, c.storedBeforePay);
        // In the skipped case, too, all 100 gems are still stored at this moment, so the stored
        // state holds neither the charge nor the wage.
        EXPECT_EQ(storedGems, 100);
        EXPECT_EQ(storedCoinsThen, coins);
        // Once the press is over the wage has been saved as well.
        EXPECT_EQ(storedCoins(), coins + task(0)->getDBTask()->getRewardCoin());
        // The lambda holds references to variables of this loop pass, so it must be removed before
        // the pass ends; a later reward would otherwise write to variables that no longer exist.
        qe::NotificationCenter::getInstance()->removeAllObservers(&listener_);
        centre->removeFromParent();
        frames(60);
    }
}

TEST_F(TaskSceneTest, AWageThatRaisesTheLevelUnlocksTheNextJobAtOnce) {
    profile()->setLevel(1);
    TaskScene* centre = openJobCentre();
    ASSERT_TRUE(rowOf(centre, 2)->getLocked());
    // One point short of the next level, so any wage with at least one point of experience raises
    // it.
    profile()->setExp(profile()->getRequireExp() - 1, RewardObject::createWithID("myProfile"));
    TaskCell* row = rowOf(centre, 0);
    centre->taskStartPressed(row);
    qe::Clock::advance(task(0)->getDBTask()->getDuration());
    frames(1);
    row->finishPressed(nullptr);
    EXPECT_EQ(profile()->getLevel(), 2);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IDLE);
    // The row is looked up again after the level-up, because the cell shown for that position may
    // have been replaced.
    EXPECT_FALSE(rowOf(centre, 2)->getLocked());
    EXPECT_TRUE(shown(rowOf(centre, 2)->getStartMenu()));
}

TEST_F(TaskSceneTest, NotificationsFromSomethingOtherThanARowAndForeignPopupsAreIgnored) {
    TaskScene* centre = openJobCentre();
    for (const char* name : {TASK_CELL_START_JOB_PRESSED_NOTIFICATION, TASK_CELL_SKIP_PRESSED_NOTIFICATION,
                             TASK_CELL_CANCEL_PRESSED_NOTIFICATION, TASK_CELL_FINISH_PRESSED_NOTIFICATION,
                             TASK_CELL_EXPIRED_PRESSED_NOTIFICATION})
        qe::NotificationCenter::getInstance()->postNotification(name, centre);
    // Long enough for a popup to appear if one of the five notifications had been acted upon.
    frames(60);
    EXPECT_EQ(PopupManager::getFront(), nullptr);
    EXPECT_EQ(TaskObject::getConcurrentTotalTask(), 0);

    task(0)->startTask();
    // Puts the task in the state it would have while the centre asks about it, so a wrongly
    // accepted answer would show as a cancelled or resumed job.
    task(0)->setPause(true);
    ConfirmPopup* stranger = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    // Carries the very tag the centre gives its own cancel question; the tag alone must not be
    // enough to make the centre react.
    stranger->setTag(TaskScene::kCancelConfirmTag);
    stranger->show();
    answerFrontPopup(ConfirmPopup::kYesTag);
    EXPECT_EQ(task(0)->status, TASK_STATUS_IN_PROCESS);
    EXPECT_TRUE(task(0)->getPause());
}

TEST_F(TaskSceneTest, FreeOffersWithoutTheServicesSayTheyCannotConnectInsteadOfWaitingForEver) {
    TaskScene* centre = openJobCentre();
    centre->offerwallPressed(nullptr);
    frames(60);
    ASSERT_NE(frontConfirm(), nullptr);
    EXPECT_EQ(frontConfirm()->getString(), LocalizedString("connect_fail_text"));
    answerFrontPopup(ConfirmPopup::kYesTag);
    // Answering leaves nothing in front, so no waiting popup is left underneath to block the
    // screen.
    EXPECT_EQ(PopupManager::getFront(), nullptr);
}

TEST_F(TaskSceneTest, TheGirlStandsLeftOfTheListInHerOutfit) {
    TaskScene* centre = openJobCentre();
    ASSERT_NE(centre->getAvatar(), nullptr);
    qe::Node* skeleton = centre->getAvatar()->getSkeleton();
    // The skeleton hangs directly on the scene, so the position checked below is in the scene's
    // own coordinates.
    EXPECT_EQ(skeleton->getParent(), centre);
    EXPECT_FLOAT_EQ(skeleton->getScale(), 0.8f);
    // The base class sets a screen of 320 by 480, whose middle is (160, 240); the offsets put the
    // girl at (90, 226).
    EXPECT_EQ(skeleton->getPosition(), qe::Vec2(160 - 70, 240 - 14));
}

}  // namespace
