// The job centre in every language: every job's row, in each look a row has (idle, running,
// finished, expired, locked), and every message the centre opens, reached through the centre's
// own buttons and the clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Database/DBTask.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Scene/TaskScene.h"
#include "Classes/UI/TaskCell.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableView.h"
#include "tests/support/ScreenTextsTest.h"

using namespace qe;

namespace {

class JobCentreTextsTest : public qtest::ScreenTextsTest {
protected:
    JobCentreTextsTest() : ScreenTextsTest("job_centre_texts") {}

    static PlayerProfile* profile() { return PlayerProfile::shareInstance(); }
    static TaskObject* task(int position) {
        return static_cast<TaskObject*>(profile()->getTaskObjectArray()->objectAtIndex(position));
    }
    static int jobCount() { return static_cast<int>(profile()->getTaskObjectArray()->count()); }

    // The centre with every job idle, for a player of `level`.
    TaskScene* jobCentre(int level) {
        profile()->setLevel(level);
        for (int position = 0; position < jobCount(); ++position) task(position)->reset();
        TaskObject::resetConcurrentTotalTask();
        return addScreen(TaskScene::create());
    }
    // The list scrolled so that the job at `position` is the top row of the three on screen; the
    // row showing it.
    static TaskCell* showFrom(TaskScene* centre, int position) {
        TableView* table = centre->getTableView();
        table->setContentOffset(Vec2(
            0, std::min(table->maxContainerOffset().y, table->minContainerOffset().y + TaskCell::kHeight * position)));
        return dynamic_cast<TaskCell*>(table->cellAtIndex(static_cast<unsigned int>(jobCount() - 1 - position)));
    }
    void later(int seconds) {
        Clock::advance(seconds);
        runFrames(1);
    }
    // The top three jobs finished, halfway and expired, started with their rows' buttons (the
    // time left then stands on the bar's filling as much as on its frame).
    TaskScene* jobsInEveryLook() {
        TaskScene* centre = jobCentre(60);
        centre->taskStartPressed(showFrom(centre, 2));
        later(task(2)->getDBTask()->getDuration());
        later(task(2)->getExpireTime());
        centre->taskStartPressed(showFrom(centre, 1));
        centre->taskStartPressed(showFrom(centre, 0));
        later(task(1)->getDBTask()->getDuration() / 2);
        EXPECT_EQ(task(0)->status, TASK_STATUS_FINISH);
        EXPECT_EQ(task(1)->status, TASK_STATUS_IN_PROCESS);
        EXPECT_EQ(task(2)->status, TASK_STATUS_EXPIRE);
        showFrom(centre, 0);
        return centre;
    }
    // The top job running and its row.
    TaskCell* runningJob() {
        TaskScene* centre = jobCentre(60);
        TaskCell* row = showFrom(centre, 0);
        centre->taskStartPressed(row);
        later(1);
        return row;
    }
};

TEST_P(JobCentreTextsTest, EveryJobCentreTextFitsItsPanelAndReads) {
    const std::vector<Screen> screens = {
        // A new player sees most jobs locked, with the level each wants.
        {"jobs_locked",
         [&] {
             TaskScene* centre = jobCentre(1);
             showFrom(centre, 1);
         }},
        {"jobs_in_every_look", [&] { jobsInEveryLook(); }},
        {"job_skip_question", [&] { runningJob()->skipPressed(nullptr); }},
        {"job_cancel_question", [&] { runningJob()->cancelPressed(nullptr); }},
        {"job_skip_shortfall",
         [&] {
             runningJob()->skipPressed(nullptr);
             settle();
             profile()->setGem(0);
             auto* question = frontAs<ConfirmPopup>();
             ASSERT_NE(question, nullptr);
             question->buttonPressed(findItem(question, ConfirmPopup::kYesTag));
         }},
        {"job_fourth_refused",
         [&] {
             TaskScene* centre = jobCentre(60);
             for (int position = 0; position < TaskScene::kMaxConcurrentTasks + 1; ++position)
                 centre->taskStartPressed(showFrom(centre, position));
             showFrom(centre, 0);
         }},
        {"job_wage_and_level_up",
         [&] {
             TaskScene* centre = jobCentre(99);
             profile()->setExp(profile()->getRequireExp() - 1, RewardObject::createWithID("myProfile"));
             TaskCell* row = showFrom(centre, 0);
             centre->taskStartPressed(row);
             later(task(0)->getDBTask()->getDuration());
             row->finishPressed(nullptr);
         }},
        {"job_offers_unreachable", [&] { jobCentre(1)->offerwallPressed(nullptr); }},
    };
    checkScreens(screens);
    // Every job's title and figures, three rows at a time, all of them open, in one list scrolled.
    newPlayer();
    TaskScene* centre = jobCentre(60);
    for (int first = 0; first < jobCount(); first += 3) {
        SCOPED_TRACE(first);
        showFrom(centre, first);
        checkScreen("jobs_from_" + std::to_string(first));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, JobCentreTextsTest, ::testing::ValuesIn(qtest::kStringsLanguages),
                         qtest::languageTestName);

}  // namespace
