#pragma once
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

namespace qe {
class Array;
class Scene;
}  // namespace qe
class FemaleAvatar;
class ServiceWait;
class TaskCell;
class TaskObject;

// The job centre: every job of the catalogue as a row, top to bottom in catalogue order, beside the
// player's girl. The timers live in the profile's task objects, so jobs run on while the player is
// elsewhere; this screen shows them and turns presses into state changes and wages. Up to three
// jobs run at once; skipping and cancelling ask first, and the job stands still while they ask.
class TaskScene : public qe::Layer, public qe::TableViewDataSource, public qe::TableViewDelegate {
public:
    static constexpr int kMaxConcurrentTasks = 3;
    static constexpr int kCancelConfirmTag = 10;
    static constexpr int kSkipConfirmTag = 15;
    static constexpr float kListWidth = 230;
    static constexpr float kListHeight = 390;

    static qe::Scene* scene();
    static TaskScene* create();
    ~TaskScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void exitPressed(qe::Ref* sender);
    void offerwallPressed(qe::Ref* sender);
    void taskStartPressed(qe::Ref* object);
    void taskSkipPressed(qe::Ref* object);
    void taskClosePressed(qe::Ref* object);
    void taskFinishPressed(qe::Ref* object);
    void taskExpirePressed(qe::Ref* object);
    void popupDidDisappear(qe::Ref* object);
    void onLevelUp(qe::Ref* object);
    void tessaraCallBack_takeoverDidRequestEnd(qe::Ref* object);

    unsigned int numberOfCellsInTableView(qe::TableView* table) override;
    qe::TableViewCell* tableCellAtIndex(qe::TableView* table, unsigned int idx) override;
    qe::Size cellSizeForTable(qe::TableView* table) override;
    void tableCellTouched(qe::TableView*, qe::TableViewCell*) override {}
    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}

    // The task a row shows: the table fills from the bottom, so row i is the task at count - 1 - i.
    TaskObject* taskForRow(unsigned int row) const;

    qe::TableView* getTableView() const { return tableView_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    qe::Array* getTaskArray() const { return taskArray_; }
    std::string getDescription() const override { return "TaskScene"; }

private:
    TaskScene() = default;
    void buildMenu();
    void showConfirm(int tag, const char* key, TaskCell* cell);
    // The wage of a finished job, and the task back to idle, in the one save the reward makes.
    void payWage(TaskObject* task);

    qe::Array* taskArray_ = nullptr;
    qe::TableView* tableView_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;
    // The connecting popup while the services side opens its offers.
    ServiceWait* offersWait_ = nullptr;
};
