#pragma once
#include "engine/ui/TableViewCell.h"

namespace qe {
class LabelTTF;
class Menu;
class ProgressTimer;
class Sprite;
class Texture2D;
}  // namespace qe
class TaskObject;

// One job of the job centre. The row keeps no job state of its own: every frame it reads its task
// object and shows one of four looks (idle, in process with the time bar, finished, expired), or the
// lock with the job's level when the player is below it. Its five buttons post the
// "TASK_CELL_..._PRESSED_NOTIFICATION"s with the row, and the job centre does the rest.
class TaskCell : public qe::TableViewCell {
public:
    static constexpr float kWidth = 230;
    static constexpr float kHeight = 130;
    // The tag of the expired button's flip-book, so it is started only once.
    static constexpr int kExpiredAnimationTag = 1;
    static constexpr float kExpiredFrameSeconds = 0.33f;

    static TaskCell* create();
    ~TaskCell() override;

    virtual qe::LabelTTF* getExpLabel() const { return expLabel_; }
    virtual qe::LabelTTF* getCoinLabel() const { return coinLabel_; }
    virtual qe::LabelTTF* getJobTitleLabel() const { return titleLabel_; }
    virtual qe::LabelTTF* getRequireTimeLabel() const { return lengthLabel_; }
    virtual qe::LabelTTF* getRemainTimeLabel() const { return timeLeftLabel_; }
    virtual qe::LabelTTF* getTimeStringLabel() const { return lengthUnitLabel_; }
    virtual qe::LabelTTF* getLevelLabel() const { return levelLabel_; }
    virtual bool getLocked() const { return locked_; }
    virtual void setLocked(bool locked) { locked_ = locked; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Shows the job of `task` (picture, title, wage, experience, length, level); retained.
    void setTaskObject(TaskObject* task);
    TaskObject* getTaskObject() const { return task_; }
    void setIdle();
    void setInProcess();
    void setFinish();
    void setExpire();

    void startPressed(qe::Ref* sender);
    void skipPressed(qe::Ref* sender);
    void cancelPressed(qe::Ref* sender);
    void finishPressed(qe::Ref* sender);
    void expiredPressed(qe::Ref* sender);

    qe::Sprite* getBackground() const { return background_; }
    qe::Sprite* getJobPicture() const { return jobPicture_; }
    qe::Menu* getStartMenu() const { return startMenu_; }
    qe::Menu* getSkipMenu() const { return skipMenu_; }
    qe::LabelTTF* getSkipPriceLabel() const { return skipPriceLabel_; }
    qe::Menu* getCancelMenu() const { return cancelMenu_; }
    qe::Menu* getCollectMenu() const { return collectMenu_; }
    qe::Menu* getExpiredMenu() const { return expiredMenu_; }
    qe::Sprite* getExpiredSprite() const { return expiredSprite_; }
    qe::Sprite* getTimeBar() const { return timeBar_; }
    qe::ProgressTimer* getProgress() const { return progress_; }
    qe::Sprite* getLockOverlay() const { return lockOverlay_; }
    std::string getDescription() const override { return "TaskCell"; }

private:
    TaskCell() = default;
    bool initCell();
    void buildRewardsAndTitle();
    void buildLength();
    void buildButtons();
    void buildTimeBar();
    void buildLockAndEndings();
    // Everything a look may show, hidden; the lock overlay is left to update().
    void hideLookNodes();
    void showBackground(qe::Texture2D* texture);
    void postPressed(const char* notification);

    TaskObject* task_ = nullptr;
    bool locked_ = false;
    qe::Texture2D* idleBackground_ = nullptr;
    qe::Texture2D* finishedBackground_ = nullptr;
    qe::Texture2D* expiredBackground_ = nullptr;

    qe::Sprite* background_ = nullptr;
    qe::Sprite* jobPicture_ = nullptr;
    qe::Menu* startMenu_ = nullptr;
    qe::Menu* skipMenu_ = nullptr;
    qe::LabelTTF* skipPriceLabel_ = nullptr;
    qe::LabelTTF* expLabel_ = nullptr;
    qe::LabelTTF* coinLabel_ = nullptr;
    qe::LabelTTF* titleLabel_ = nullptr;
    qe::LabelTTF* lengthLabel_ = nullptr;
    qe::LabelTTF* lengthUnitLabel_ = nullptr;
    qe::Sprite* timeBar_ = nullptr;
    qe::ProgressTimer* progress_ = nullptr;
    qe::LabelTTF* timeLeftLabel_ = nullptr;
    qe::Menu* cancelMenu_ = nullptr;
    qe::Sprite* lockOverlay_ = nullptr;
    qe::LabelTTF* levelLabel_ = nullptr;
    qe::Menu* expiredMenu_ = nullptr;
    qe::Sprite* expiredSprite_ = nullptr;
    qe::Menu* collectMenu_ = nullptr;
};
