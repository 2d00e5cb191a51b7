/*
 * Builds the nodes of a job row once and from then on mostly switches their visibility, texts and
 * background. setTaskObject() fills in what stays the same for a job, while update(), scheduled in
 * onEnter() and stopped in onExit(), picks the look from the lock flag, the task's status and its
 * remaining time. Each look first hides all the look nodes and then shows its own, so the looks
 * can follow each other in any order. Button presses leave the row as a notification; skip and
 * cancel also pause the task first.
 */
#include "Classes/UI/TaskCell.h"

#include <string>
#include <vector>

#include "Classes/Database/DBTask.h"
#include "Classes/Object/SkipPrice.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/TaskNotifications.h"
#include "Localization/LocalizedString.h"
#include "engine/actions/Animate.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/SoftAssert.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kFont = "fonts/Futura.ttf";
const qe::Color3B kBlack(0, 0, 0);
const qe::Color3B kWhite(255, 255, 255);
const qe::Color3B kTitleColour(85, 13, 105);
const qe::Color3B kTimeLeftColour(255, 255, 0);
const qe::Color3B kLevelColour(255, 56, 184);
// Captions on the pills: white on the pill's colour, pale yellow while pressed.
const qe::Color3B kPressedCaptionColour(255, 244, 170);
// Shared by the background and the lock overlay, so that the overlay lies centred on the
// background.
const qe::Vec2 kCentre(115, 62);
// Room for the title between the picture's left edge and the cancel button.
constexpr float kTitleWidth = 124;

qe::LabelTTF* label(const std::string& text, float size, const qe::Color3B& colour, const qe::Vec2& position) {
    qe::LabelTTF* label = qe::LabelTTF::create(text, kFont, size);
    label->setColor(colour);
    label->setPosition(position);
    return label;
}

// Long texts of some languages shrink to the room they have rather than run over their neighbours.
void fitWidth(qe::LabelTTF* label, float width) {
    // The content size does not include the scale, so a label that was shrunk for an earlier text
    // is measured afresh. A text 155 wide in a room of 124 gets scale 0.8; one that fits goes back
    // to 1.
    float natural = label->getContentSize().width;
    label->setScale(natural > width ? width / natural : 1.0f);
}

// A button picture with the localised caption written across it.
qe::Sprite* captionedImage(const std::string& image, const std::string& key, const qe::Color3B& colour) {
    qe::Sprite* sprite = SpriteHelper::create(image);
    const qe::Size size = sprite->getContentSize();
    qe::LabelTTF* caption = label(LocalizedString(key), 14, colour, qe::Vec2(size.width / 2, size.height / 2));
    // Leaves 7 points free on either side of the caption.
    fitWidth(caption, size.width - 14);
    sprite->addChild(caption);
    return sprite;
}

// The item carries the position and the menu sits at the origin, so positions given here are in
// the row's own coordinates.
qe::Menu* buttonMenu(qe::MenuItem* item, const qe::Vec2& position) {
    item->setPosition(position);
    TouchesMenu* menu = TouchesMenu::createWithItem(item);
    menu->setPosition(qe::Vec2(0, 0));
    return menu;
}

// The sprite made here is only a means to load the texture. The extra retain keeps the texture
// after the sprite is gone; the caller owns that reference and the destructor gives it back.
qe::Texture2D* textureOf(const std::string& image) {
    qe::Texture2D* texture = SpriteHelper::create(image)->getTexture();
    if (texture) texture->retain();
    return texture;
}
}  // namespace

TaskCell* TaskCell::create() {
    auto* cell = new TaskCell();
    // Until autorelease() the row is held by the reference from new, so a failed init has to
    // release it here.
    if (!cell->initCell()) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Only the task and the three textures are retained by the row itself; the other node pointers
// refer to nodes in its child tree, which need no release here.
TaskCell::~TaskCell() {
    qe::releaseAndNull(task_);
    qe::releaseAndNull(idleBackground_);
    qe::releaseAndNull(finishedBackground_);
    qe::releaseAndNull(expiredBackground_);
}

bool TaskCell::initCell() {
    setContentSize(qe::Size(kWidth, kHeight));
    // All three backgrounds are loaded up front, so a change of look only swaps a texture on
    // background_ and creates no sprite.
    idleBackground_ = textureOf("task/job_bg_a.png");
    finishedBackground_ = textureOf("task/job_bg_b.png");
    expiredBackground_ = textureOf("task/job_bg_c.png");
    background_ = SpriteHelper::create("task/job_bg_a.png");
    background_->setPosition(kCentre);
    addChild(background_, 0, kInvalidTag);

    jobPicture_ = SpriteHelper::create("task/job_icon_1.png");
    jobPicture_->setPosition(qe::Vec2(89, 60));
    addChild(jobPicture_, 1, kInvalidTag);

    buildRewardsAndTitle();
    buildLength();
    buildButtons();
    buildTimeBar();
    buildLockAndEndings();
    // Must come after the build methods: hideLookNodes() goes through the menus, the time bar and
    // its label without checking for null.
    setIdle();
    return true;
}

void TaskCell::buildRewardsAndTitle() {
    qe::Sprite* coin = SpriteHelper::create("general/coins_icon.png");
    coin->setPosition(qe::Vec2(145, 82));
    addChild(coin, 1, kInvalidTag);
    qe::Sprite* exp = SpriteHelper::create("task/exp_icon.png");
    exp->setPosition(qe::Vec2(145, 63));
    addChild(exp, 1, kInvalidTag);

    // The "+0" texts are placeholders until setTaskObject() puts in the job's rewards.
    expLabel_ = label("+0", 10, kBlack, qe::Vec2(175, 60));
    addChild(expLabel_, 1, kInvalidTag);
    coinLabel_ = label("+0", 10, kBlack, qe::Vec2(175, 80));
    addChild(coinLabel_, 1, kInvalidTag);
    titleLabel_ = label("", 13, kTitleColour, qe::Vec2(130, 100));
    addChild(titleLabel_, 1, kInvalidTag);
}

void TaskCell::buildLength() {
    qe::Sprite* plate = SpriteHelper::create("task/job_time_bg.png");
    plate->setPosition(qe::Vec2(43, 98));
    // Layer 6 is above the lock overlay on layer 5, so the length of a job stays readable while it
    // is locked.
    addChild(plate, 6, kInvalidTag);
    lengthLabel_ = label("", 20, kBlack, qe::Vec2(43, 102));
    addChild(lengthLabel_, 6, kInvalidTag);
    lengthUnitLabel_ = label("", 11, kBlack, qe::Vec2(43, 88));
    addChild(lengthUnitLabel_, 6, kInvalidTag);
}

void TaskCell::buildButtons() {
    startMenu_ = buttonMenu(
        qe::MenuItemSprite::create(captionedImage("task/start_00.png", "job_start_text", kWhite),
                                   captionedImage("task/start_01.png", "job_start_text", kPressedCaptionColour), this,
                                   &TaskCell::startPressed),
        qe::Vec2(162, 35));
    addChild(startMenu_, 1, kInvalidTag);

    qe::Sprite* skipNormal = SpriteHelper::create("task/skip_00.png");
    // The price is a child of the normal picture only, so it belongs to that picture and not to
    // the pressed one. update() rewrites it while the job runs.
    skipPriceLabel_ = label("000", 9, kBlack, qe::Vec2(28, 9));
    skipNormal->addChild(skipPriceLabel_);
    skipMenu_ = buttonMenu(
        qe::MenuItemSprite::create(skipNormal, SpriteHelper::create("task/skip_01.png"), this, &TaskCell::skipPressed),
        qe::Vec2(173, 26));
    addChild(skipMenu_, 1, kInvalidTag);

    cancelMenu_ = buttonMenu(
        qe::MenuItemSprite::create(SpriteHelper::create("task/close_00.png"), nullptr, this, &TaskCell::cancelPressed),
        qe::Vec2(196, 110));
    addChild(cancelMenu_, 1, kInvalidTag);
}

void TaskCell::buildTimeBar() {
    timeBar_ = SpriteHelper::create("task/time_bar.png");
    timeBar_->setPosition(qe::Vec2(90, 26));
    const qe::Size bar = timeBar_->getContentSize();
    progress_ = qe::ProgressTimer::create(SpriteHelper::create("task/time_bar_b.png"));
    progress_->setType(qe::ProgressTimer::Type::BAR);
    // A midpoint at x 0 with a change rate of (1, 0) makes the bar grow from left to right at its
    // full height.
    progress_->setMidpoint(qe::Vec2(0, 0));
    progress_->setBarChangeRate(qe::Vec2(1, 0));
    progress_->setPercentage(0);
    progress_->setPosition(qe::Vec2(bar.width / 2, bar.height / 2));
    timeBar_->addChild(progress_);
    // One dot for each end of the bar, placed in the bar's coordinates, so they are shown and
    // hidden together with it.
    for (float x : {-4.0f, 102.0f}) {
        qe::Sprite* dot = SpriteHelper::create("task/time_bar_dot.png");
        dot->setPosition(qe::Vec2(x, 7));
        timeBar_->addChild(dot);
    }
    addChild(timeBar_, 2, kInvalidTag);
    // The time is a child of the row and not of the bar, which is why the looks have to switch the
    // two separately.
    timeLeftLabel_ = label("00:00:00", 12, kTimeLeftColour, qe::Vec2(91, 26));
    addChild(timeLeftLabel_, 3, kInvalidTag);
}

void TaskCell::buildLockAndEndings() {
    lockOverlay_ = SpriteHelper::create("task/lock_bg.png");
    lockOverlay_->setPosition(kCentre);
    qe::Sprite* lock = SpriteHelper::create("task/lock.png");
    lock->setPosition(qe::Vec2(60, 51));
    lockOverlay_->addChild(lock);
    qe::LabelTTF* lv = label("LV", 20, kLevelColour, qe::Vec2(91, 42));
    lockOverlay_->addChild(lv);
    levelLabel_ = label("00", 30, kLevelColour, qe::Vec2(119, 46));
    lockOverlay_->addChild(levelLabel_);
    // Hidden until update() finds the row locked.
    lockOverlay_->setVisible(false);
    addChild(lockOverlay_, 5, kInvalidTag);

    // The sprite is kept in a field because setExpire() runs the animation on the picture inside
    // the button, not on the menu.
    expiredSprite_ = captionedImage("task/expired_00.png", "job_expired_text", kWhite);
    auto* expired = qe::MenuItemSprite::create(expiredSprite_, nullptr, this, &TaskCell::expiredPressed);
    expiredMenu_ = buttonMenu(expired, qe::Vec2(116, 34));
    addChild(expiredMenu_, 4, kInvalidTag);

    // Shares its place and layer with the expired button; the looks never show both at once.
    collectMenu_ =
        buttonMenu(qe::MenuItemSprite::create(captionedImage("task/job_finish_00.png", "collect_now_text", kWhite),
                                              nullptr, this, &TaskCell::finishPressed),
                   qe::Vec2(116, 34));
    addChild(collectMenu_, 4, kInvalidTag);
}

// Scheduling here rather than in initCell() ties the per-frame work to the time the row is on
// stage.
void TaskCell::onEnter() {
    qe::TableViewCell::onEnter();
    scheduleUpdate();
}

void TaskCell::onExit() {
    unscheduleUpdate();
    qe::TableViewCell::onExit();
}

// The new task is stored even when it is null or has no job. In that case the method returns early
// and the picture and texts stay as they were.
void TaskCell::setTaskObject(TaskObject* task) {
    qe::assignRetained(task_, task);
    DBTask* job = task ? task->getDBTask() : nullptr;
    if (!job) return;
    // Read before removeChild(), since the removal may free the old sprite. The new picture takes
    // over its position and layer.
    qe::Vec2 picturePosition = jobPicture_->getPosition();
    removeChild(jobPicture_);
    jobPicture_ = SpriteHelper::create(qe::stringWithFormat("task/job_icon_%d.png", job->getTaskID()));
    jobPicture_->setPosition(picturePosition);
    addChild(jobPicture_, 1, kInvalidTag);

    expLabel_->setString(qe::stringWithFormat("+%d", job->getRewardExp()));
    coinLabel_->setString(qe::stringWithFormat("+%d", job->getRewardCoin()));
    titleLabel_->setString(LocalizedString(job->getNameKey()));
    fitWidth(titleLabel_, kTitleWidth);
    levelLabel_->setString(qe::stringWithFormat("%d", job->getLevel()));

    // Whole hours read as hours; any other length in minutes, so a job of an hour and a half
    // says 90 minutes rather than the 1 hour that truncating to hours would claim.
    const int duration = job->getDuration();
    // A length of 7200 seconds shows as 2 with "hrs" and 3600 as 1 with "hr", while 5400 fails the
    // remainder test and falls to the minutes branch.
    if (duration >= 3600 && duration % 3600 == 0) {
        const int hours = duration / 3600;
        lengthLabel_->setString(qe::stringWithFormat("%d", hours));
        lengthUnitLabel_->setString(LocalizedString(hours < 2 ? "hr" : "hrs"));
    } else if (duration >= 60) {
        lengthLabel_->setString(qe::stringWithFormat("%d", duration / 60));
        lengthUnitLabel_->setString(LocalizedString("mins"));
    }
    fitWidth(lengthUnitLabel_, 36);
}

void TaskCell::update(float) {
    if (!QE_SOFT_ASSERT(task_)) return;
    // The lock wins over the task's status, which is not read at all here. setIdle() supplies the
    // plain background and hides the other looks, but it also shows the start button, so that has
    // to be hidden after it.
    if (locked_) {
        setIdle();
        startMenu_->setVisible(false);
        cancelMenu_->setVisible(false);
        lockOverlay_->setVisible(true);
        return;
    }
    startMenu_->setVisible(true);
    cancelMenu_->setVisible(true);
    // hideLookNodes() leaves the overlay alone, so a row that has just been unlocked would keep it
    // without this line.
    lockOverlay_->setVisible(false);
    switch (task_->status) {
        case TASK_STATUS_IDLE: setIdle(); break;
        case TASK_STATUS_IN_PROCESS: {
            DBTask* job = task_->getDBTask();
            const int duration = job ? job->getDuration() : 0;
            const int left = task_->getRemainTime();
            // The share of time already spent: with a duration of 3600 and 900 seconds left, (3600
            // - 900) / 3600 * 100 gives 75. The cast keeps the division from being cut to a whole
            // number, and the test above it avoids dividing by zero.
            if (duration > 0) progress_->setPercentage(static_cast<float>(duration - left) / duration * 100);
            // The remaining time and the duration are passed in whole minutes, rounded down, so
            // 119 seconds left count as 1.
            if (job)
                skipPriceLabel_->setString(
                    qe::stringWithFormat("%d", getSkipGemPrice(left / 60, job->getRequireGem(), duration / 60)));
            // The row looks finished as soon as the time is up, even while the status still says
            // in process. It only reads the status and never writes it.
            if (left < 1) {
                setFinish();
            } else {
                // Hours, minutes and seconds with at least two digits each: 3725 seconds left read
                // "01:02:05".
                timeLeftLabel_->setString(
                    qe::stringWithFormat("%.2d:%.2d:%.2d", left / 3600, left / 60 % 60, left % 60));
                setInProcess();
            }
            break;
        }
        // A finished task has a remaining time too: while it lasts the reward button is shown, and
        // once it reaches zero the row looks expired without waiting for the status to change.
        case TASK_STATUS_FINISH:
            if (task_->getRemainTime() > 0)
                setFinish();
            else
                setExpire();
            break;
        case TASK_STATUS_EXPIRE: setExpire(); break;
    }
}

void TaskCell::hideLookNodes() {
    // The element type is spelled out because the list mixes menus, a sprite and a label, which
    // share only the base class. A node added to one of the looks must be added here as well, or
    // it stays visible in the others.
    for (qe::Node* node : std::vector<qe::Node*>{startMenu_, timeBar_, timeLeftLabel_, cancelMenu_, skipMenu_,
                                                 collectMenu_, expiredMenu_})
        node->setVisible(false);
}

void TaskCell::showBackground(qe::Texture2D* texture) {
    // Called every frame through the looks, so the texture is set only when it differs. A null
    // texture leaves the current background in place.
    if (texture && background_->getTexture() != texture) background_->setTexture(texture);
}

void TaskCell::setIdle() {
    hideLookNodes();
    showBackground(idleBackground_);
    startMenu_->setVisible(true);
}

void TaskCell::setInProcess() {
    hideLookNodes();
    showBackground(idleBackground_);
    // The cancel button belongs to this look alone; the start button stays hidden while the job
    // runs.
    for (qe::Node* node : std::vector<qe::Node*>{timeBar_, timeLeftLabel_, cancelMenu_, skipMenu_})
        node->setVisible(true);
}

void TaskCell::setFinish() {
    hideLookNodes();
    showBackground(finishedBackground_);
    collectMenu_->setVisible(true);
}

void TaskCell::setExpire() {
    hideLookNodes();
    showBackground(expiredBackground_);
    expiredMenu_->setVisible(true);
    // update() calls this every frame for an expired job. Without the tag test each frame would
    // start one more endless animation on the same sprite.
    if (expiredSprite_->getActionByTag(kExpiredAnimationTag)) return;
    std::vector<qe::SpriteFrame*> frames;
    for (const char* image : {"task/expired_00.png", "task/expired_01.png", "task/expired_02.png"}) {
        qe::Sprite* picture = SpriteHelper::create(image);
        // A picture without a texture is left out, so the animation runs with the frames that did
        // load.
        if (picture->getTexture())
            frames.push_back(qe::SpriteFrame::createWithTexture(picture->getTexture(), picture->getTextureRect()));
    }
    // With no frames at all the button keeps its still picture, and the attempt is repeated on the
    // next update.
    if (frames.empty()) return;
    qe::Action* animation =
        qe::RepeatForever::create(qe::Animate::create(qe::FrameAnimation::create(frames, kExpiredFrameSeconds), true));
    // The tag has to be set on the outer, repeating action, since that is the one the test above
    // looks up on the sprite.
    animation->setTag(kExpiredAnimationTag);
    expiredSprite_->runAction(animation);
}

void TaskCell::postPressed(const char* notification) {
    qe::NotificationCenter::getInstance()->postNotification(notification, this);
}

void TaskCell::startPressed(qe::Ref*) { postPressed(TASK_CELL_START_JOB_PRESSED_NOTIFICATION); }

void TaskCell::skipPressed(qe::Ref*) {
    // Paused before the post, so that whoever receives the notification already finds the task
    // paused. Nothing in this class ends the pause.
    if (task_) task_->setPause(true);
    postPressed(TASK_CELL_SKIP_PRESSED_NOTIFICATION);
}

void TaskCell::cancelPressed(qe::Ref*) {
    // The same order as for skipping: first the pause, then the notification.
    if (task_) task_->setPause(true);
    postPressed(TASK_CELL_CANCEL_PRESSED_NOTIFICATION);
}

void TaskCell::finishPressed(qe::Ref*) { postPressed(TASK_CELL_FINISH_PRESSED_NOTIFICATION); }

void TaskCell::expiredPressed(qe::Ref*) { postPressed(TASK_CELL_EXPIRED_PRESSED_NOTIFICATION); }
