#pragma once
#include <string>

#include "Classes/Database/DBTask.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Scene/TaskScene.h"
#include "Classes/ScreenPosition.h"
#include "Classes/UI/TaskCell.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/TownTestBase.h"

// The job centre on a new player's profile, with helpers to reach a job's row and answer popups.
class TaskSceneTestBase : public TownTestBase {
protected:
    void SetUp() override {
        TownTestBase::SetUp();
        ScreenPosition::init(qe::Vec2(0, 0), qe::Size(320, 480));
        // The count of running jobs belongs to the process, not to one profile.
        TaskObject::resetConcurrentTotalTask();
    }
    // Every picture of the screen and its rows is there, and nothing asserts.
    void TearDown() override {
        for (const auto& box : qe::MessageBox::log()) ADD_FAILURE() << box.title << ": " << box.text;
        TownTestBase::TearDown();
    }
    TaskScene* openJobCentre() {
        TaskScene* centre = TaskScene::create();
        EXPECT_NE(centre, nullptr);
        scene_->addChild(centre);
        frames(1);
        return centre;
    }
    // The catalogue's job at `position` (0 is the first, the top row).
    static TaskObject* task(int position) {
        return static_cast<TaskObject*>(profile()->getTaskObjectArray()->objectAtIndex(position));
    }
    // The row showing the job at `position`, scrolled into sight.
    static TaskCell* rowOf(TaskScene* centre, int position) {
        qe::TableView* table = centre->getTableView();
        const unsigned int row = centre->getTaskArray()->count() - 1 - position;
        table->setContentOffset(qe::Vec2(
            0, std::min(table->maxContainerOffset().y, table->minContainerOffset().y + TaskCell::kHeight * position)));
        return dynamic_cast<TaskCell*>(table->cellAtIndex(row));
    }
    // Lets the front confirmation finish showing, answers it with `buttonTag` and lets it go.
    static void answerFrontPopup(int buttonTag) {
        frames(60);
        auto* popup = dynamic_cast<ConfirmPopup*>(PopupManager::getFront());
        ASSERT_NE(popup, nullptr);
        auto* button = qe::MenuItemSprite::create(qe::Sprite::create(), nullptr);
        button->setTag(buttonTag);
        popup->buttonPressed(button);
        frames(60);
    }
    static ConfirmPopup* frontConfirm() { return dynamic_cast<ConfirmPopup*>(PopupManager::getFront()); }
    static bool shown(qe::Node* node) { return node && node->isVisible(); }
    static int storedCoins() {
        PlayerProfile* stored = PlayerProfile::createWithID("myProfile");
        return stored && stored->loadProfile() ? stored->getCoin() : -1;
    }
};
