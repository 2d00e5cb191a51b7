/*
 * Shows the player's jobs as a list and carries out what is pressed in its rows. A cell announces
 * a press with itself as the notification's object; the handler finds the job through the cell's
 * row and updates both job and cell. Skipping and cancelling first go through a confirm popup,
 * which carries the question's tag and the cell until popupDidDisappear acts on the answer. Jobs
 * bought out and jobs waited for are both paid by payWage, and a level-up that follows reloads the
 * list, so handlers finish with the row before they pay.
 */
#include "Classes/Scene/TaskScene.h"

#include "Classes/Database/DBTask.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/GameDirector.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/ServiceWait.h"
#include "Classes/Scene/TownScreen.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/Services/TessaraNotifications.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/TaskCell.h"
#include "Classes/UI/TaskNotifications.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/LoadingScene/LoadingSceneHelper.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const char* const kReportEventMethod = "tessara_reportTessaraAppEvent";
// In JNI notation this is a method that takes two strings and returns nothing.
const char* const kReportEventSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

// The button is drawn at 0.6 of its size; its word is set large enough to stay readable there.
qe::Node* freeOffersImage() {
    qe::Sprite* image = SpriteHelper::create("popup/quest_reward_icon_cash.png");
    qe::LabelTTF* label = qe::LabelTTF::create(LocalizedString("free_text"), "fonts/TrebuchetMS-Bold.ttf", 18);
    label->setColor(qe::Color3B(0, 128, 33));
    label->setPosition(qe::Vec2(30, 15));
    // Longer words of some languages shrink to the picture's width.
    const float room = image->getContentSize().width;
    // A picture 60 wide and a word 80 wide give a scale of 0.75. A word that fits keeps its size
    // and is not enlarged.
    if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
    image->addChild(label);
    return image;
}

// Records how the job ended: "paid" when it was bought out with gems, "waiting" when the player
// waited for it.
void reportJobFinished(const char* how) {
    qe::Dictionary* params = qe::Dictionary::create();
    params->setObject(qe::String::create(how), "finish_by");
    TessaraCaller::reportTessaraAppEvent("job_finish", params);
}
}  // namespace

qe::Scene* TaskScene::scene() {
    LoadingSceneHelper* scene = LoadingSceneHelper::create();
    if (TaskScene* layer = create()) scene->addChild(layer);
    return scene;
}

TaskScene* TaskScene::create() {
    auto* layer = new TaskScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TaskScene::~TaskScene() {
    // Both sets of observers go first, so no callback can reach the members released below.
    qe::NotificationCenter::getInstance()->removeAllObservers(this);
    TessaraCaller::removeAllObservers(this);
    // The wait is a plain object made with new in init, so it is deleted, while the array and the
    // avatar only give back a reference.
    delete offersWait_;
    qe::releaseAndNull(taskArray_);
    qe::releaseAndNull(avatar_);
}

bool TaskScene::init() {
    if (!qe::Layer::init()) return false;
    qe::assignRetained(taskArray_, PlayerProfile::shareInstance()->getTaskObjectArray());
    offersWait_ = new ServiceWait(this, "connect_fail_text");

    // The office has no transparency: 16 bits a pixel are enough.
    qe::Texture2D::PixelFormat saved = qe::Texture2D::getDefaultPixelFormat();
    qe::Texture2D::setDefaultPixelFormat(qe::Texture2D::PixelFormat::RGB565);
    qe::Sprite* background = SpriteHelper::create("scene_bg/job_center_bg.png");
    // Put back at once, because RGB565 has no alpha and pictures loaded later may have transparent
    // parts.
    qe::Texture2D::setDefaultPixelFormat(saved);
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background, 0, kInvalidTag);

    // A dark strip behind the list, as high as the screen.
    const float visibleHeight = ScreenPosition::visibleTopLeft().y - ScreenPosition::visibleBottomLeft().y;
    // An alpha of 40 out of 255 darkens the background by about 16 percent.
    qe::LayerColor* strip = qe::LayerColor::create(qe::Color4B(0, 0, 0, 40), 220, visibleHeight);
    strip->setPosition(qe::Vec2(128, ScreenPosition::visibleBottomLeft().y));
    addChild(strip, 2, kInvalidTag);

    // This layer supplies the rows and is also the delegate. The table asks it for their number,
    // so taskArray_ has to be set by now.
    tableView_ = qe::TableView::create(this, qe::Size(kListWidth, kListHeight));
    tableView_->setDelegate(this);
    tableView_->setPosition(qe::Vec2(114, ScreenPosition::visibleCenter().y - 210));
    addChild(tableView_, 4, kInvalidTag);
    tableView_->reloadData();

    TownScreen::addTopStatusBar(this, 5);
    buildMenu();

    const qe::Vec2 centre = ScreenPosition::visibleCenter();
    qe::assignRetained(avatar_, TownScreen::addEquippedAvatar(this, centre + qe::Vec2(-70, -14), 0.8f, 0));

    // The status update and the other takeover callbacks need no answer here: only what acts is
    // observed.
    qe::NotificationCenter* notifications = qe::NotificationCenter::getInstance();
    notifications->addObserver(this, &TaskScene::taskStartPressed, TASK_CELL_START_JOB_PRESSED_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::taskSkipPressed, TASK_CELL_SKIP_PRESSED_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::taskClosePressed, TASK_CELL_CANCEL_PRESSED_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::taskFinishPressed, TASK_CELL_FINISH_PRESSED_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::taskExpirePressed, TASK_CELL_EXPIRED_PRESSED_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::onLevelUp, PLAYER_LEVEL_UP_NOTIFICATION);
    notifications->addObserver(this, &TaskScene::popupDidDisappear, POPUP_DID_DISAPPEAR);
    TessaraCaller::addObserver(this, &TaskScene::tessaraCallBack_takeoverDidRequestEnd,
                               TESSARA_TAKEOVER_DID_REQUEST_END_NOTIFICATION);
    return true;
}

void TaskScene::buildMenu() {
    // The picture is built twice because the normal and the pressed state each need a node of
    // their own.
    auto* offers = qe::MenuItemSprite::create(freeOffersImage(), freeOffersImage(), this, &TaskScene::offerwallPressed);
    offers->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(18, -150));
    offers->setScale(0.6f);
    auto* back = qe::MenuItemSprite::create(SpriteHelper::create("general/back_00.png"),
                                            SpriteHelper::create("general/back_01.png"), this, &TaskScene::exitPressed);
    back->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(19, -90));
    TouchesMenu* menu = TouchesMenu::create(offers, back);
    menu->setPosition(qe::Vec2(0, 0));
    addChild(menu, 1, kInvalidTag);
}

void TaskScene::onEnterTransitionDidFinish() {
    qe::Layer::onEnterTransitionDidFinish();
    GameDirector::getInstance()->sceneReportOnEnterTransitEnd();
}

void TaskScene::exitPressed(qe::Ref*) { GameDirector::getInstance()->goScene(SCENE_TYPE_MAIN_STREET, true); }

// The services side presents its offers once told; without it nothing would ever take the
// connecting popup down, so the wait fails at once (and any wait ends after its time-out).
void TaskScene::offerwallPressed(qe::Ref*) {
    TessaraCaller::reportTessaraAppEvent("offers");
    if (!TessaraCaller::hasSdkMethod(kReportEventMethod, kReportEventSignature)) {
        offersWait_->fail();
        return;
    }
    offersWait_->begin();
}

// Closes the wait begun by offerwallPressed. What the notification carries is not read.
void TaskScene::tessaraCallBack_takeoverDidRequestEnd(qe::Ref*) { offersWait_->end(); }

unsigned int TaskScene::numberOfCellsInTableView(qe::TableView*) { return taskArray_ ? taskArray_->count() : 0; }

qe::Size TaskScene::cellSizeForTable(qe::TableView*) { return qe::Size(TaskCell::kWidth, TaskCell::kHeight); }

// Rows run backwards through the array: with 5 jobs, row 0 is entry 4 and row 4 is entry 0. The
// range check has to come first, since the subtraction is unsigned and row 5 would wrap to a huge
// index. The handlers take null as nothing to do.
TaskObject* TaskScene::taskForRow(unsigned int row) const {
    if (!taskArray_ || row >= taskArray_->count()) return nullptr;
    return qe::as<TaskObject>(taskArray_->objectAtIndex(taskArray_->count() - 1 - row));
}

qe::TableViewCell* TaskScene::tableCellAtIndex(qe::TableView* table, unsigned int idx) {
    // A reused cell still holds the job of the row it showed before, so job and lock are both set
    // again each time, even when there is no job.
    auto* cell = dynamic_cast<TaskCell*>(table->dequeueCell());
    if (!cell) cell = TaskCell::create();
    TaskObject* task = taskForRow(idx);
    cell->setTaskObject(task);
    DBTask* job = task ? task->getDBTask() : nullptr;
    // A player at exactly the job's level may take it: a level 5 job is locked at level 4 and open
    // at level 5. A row without job data is not locked.
    cell->setLocked(job && PlayerProfile::shareInstance()->getLevel() < job->getLevel());
    // Refreshes the cell at once, with no time passed, instead of leaving it for a later update.
    cell->update(0);
    return cell;
}

void TaskScene::taskStartPressed(qe::Ref* object) {
    auto* cell = dynamic_cast<TaskCell*>(object);
    TaskObject* task = cell ? taskForRow(cell->getIdx()) : nullptr;
    if (!task) return;
    SoundManager::getInstance()->playEffect(kClickSound);
    // The count is taken before this job starts, so a start is allowed with one job fewer than the
    // limit and refused at the limit.
    if (TaskObject::getConcurrentTotalTask() < kMaxConcurrentTasks) {
        task->startTask();
        cell->setInProcess();
        return;
    }
    if (ConfirmPopup* message = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_OK)) {
        message->setString(LocalizedString("job_exceed_text"));
        ServiceWait::showOnTop(message);
    }
}

// Asks a yes or no question about a job that is paused while the player decides. The tag says what
// a yes means and the data brings the cell back; popupDidDisappear reads both and ends the pause.
void TaskScene::showConfirm(int tag, const char* key, TaskCell* cell) {
    ConfirmPopup* popup = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    if (!popup) {
        // Nobody will ask: the job must not stay frozen.
        if (TaskObject* task = taskForRow(cell->getIdx())) task->setPause(false);
        return;
    }
    popup->setTag(tag);
    popup->setString(LocalizedString(key));
    popup->setData(cell);
    ServiceWait::showOnTop(popup);
}

void TaskScene::taskSkipPressed(qe::Ref* object) {
    if (auto* cell = dynamic_cast<TaskCell*>(object)) showConfirm(kSkipConfirmTag, "finish_task_text", cell);
}

void TaskScene::taskClosePressed(qe::Ref* object) {
    if (auto* cell = dynamic_cast<TaskCell*>(object)) showConfirm(kCancelConfirmTag, "cancel_task_text", cell);
}

void TaskScene::popupDidDisappear(qe::Ref* object) {
    auto* popup = dynamic_cast<ConfirmPopup*>(object);
    // Popups of other kinds, and confirm popups without a cell such as the one about too many
    // jobs, end here.
    auto* cell = popup ? dynamic_cast<TaskCell*>(popup->getData()) : nullptr;
    if (!cell) return;
    TaskObject* task = taskForRow(cell->getIdx());
    if (!task) return;
    // The pause ends on either answer, before the status and the price are looked at.
    task->setPause(false);
    if (popup->getPressedTag() != ConfirmPopup::kYesTag) return;
    if (popup->getTag() == kCancelConfirmTag) {
        task->cancelTask();
        cell->setIdle();
    } else if (popup->getTag() == kSkipConfirmTag) {
        // Only a job still running can be bought out; the price is taken as the popup closes.
        if (task->status != TASK_STATUS_IN_PROCESS) return;
        PlayerProfile* profile = PlayerProfile::shareInstance();
        // The price is read once, so the amount checked is the amount taken. Having exactly enough
        // will do: 5 gems pay a price of 5 and leave 0.
        const int price = task->getCurrentRequireGem();
        if (profile->getGem() < price) {
            if (NotEnoughPopup* shortfall = NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM))
                ServiceWait::showOnTop(shortfall);
            return;
        }
        // Reached only after the status and the balance have passed, so a refused purchase costs
        // nothing and leaves the job running.
        profile->setGem(profile->getGem() - price);
        // The row first: a level-up from the wage reloads the list and may give the row to
        // another job.
        cell->setIdle();
        payWage(task);
        reportJobFinished("paid");
    }
}

// Puts the job back to idle and sends its wage off as a reward. It changes no balance itself: the
// amounts travel with the notification, and whoever receives it credits them.
void TaskScene::payWage(TaskObject* task) {
    // Fetched before the task is set back, because the coins and experience are still needed
    // afterwards.
    DBTask* job = task->getDBTask();
    // Back to idle without a save of its own: the profile saves once as it takes the reward, so a
    // kill leaves the job either unpaid and collectable or paid and idle, never idle and unpaid.
    task->init();
    RewardObject* reward = RewardObject::createWithID("myProfile");
    if (!reward || !job) {
        // With no reward to post, no save would follow from one, so the idle job is saved here.
        PlayerProfile::shareInstance()->saveChanges();
        return;
    }
    reward->setCoin(job->getRewardCoin());
    reward->setExp(job->getRewardExp());
    qe::NotificationCenter::getInstance()->postNotification(REWARD_NOTIFICATION, reward);
}

void TaskScene::taskFinishPressed(qe::Ref* object) {
    auto* cell = dynamic_cast<TaskCell*>(object);
    TaskObject* task = cell ? taskForRow(cell->getIdx()) : nullptr;
    // The button shows for a finished job (and for one in its last second): nothing else pays.
    if (!task ||
        !(task->status == TASK_STATUS_FINISH || (task->status == TASK_STATUS_IN_PROCESS && task->getRemainTime() < 1)))
        return;
    // The row comes before the wage for the same reason as in popupDidDisappear: paying may reload
    // the list.
    cell->setIdle();
    payWage(task);
    TessaraCaller::reportTessaraAppEvent("Finishajob");
    reportJobFinished("waiting");
}

// An expired job pays nothing: the task is reset, its row goes back to idle and the event is
// reported.
void TaskScene::taskExpirePressed(qe::Ref* object) {
    auto* cell = dynamic_cast<TaskCell*>(object);
    TaskObject* task = cell ? taskForRow(cell->getIdx()) : nullptr;
    if (!task) return;
    task->reset();
    cell->setIdle();
    TessaraCaller::reportTessaraAppEvent("job_expire");
}

// Reloading asks for every visible row again, so jobs opened by the new level lose their lock. The
// scroll offset is saved around it and set back without animation, so the list stays where the
// player left it.
void TaskScene::onLevelUp(qe::Ref*) {
    const qe::Vec2 offset = tableView_->getContentOffset();
    tableView_->reloadData();
    tableView_->setContentOffset(offset, false);
}
