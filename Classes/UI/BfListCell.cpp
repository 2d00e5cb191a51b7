/*
 * Builds the fixed nodes of a row once and refills them for whichever boyfriend the row shows.
 * create runs build, then initWithBoyfriend sets the buttons, name and gauges and swaps the
 * portrait. A press goes to buttonPressed, which changes the current id in PlayerProfile and posts
 * a notification. The row does not update its own buttons there; they follow the new id when
 * initWithBoyfriend runs again.
 */
#include "Classes/UI/BfListCell.h"

#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const qe::Vec2 kPresentPositions[BfListCell::kPresentCount] = {{72, 22}, {95, 22}, {117, 22}};
const qe::Vec2 kPicturePosition(31, 37);
const qe::Vec2 kNamePosition(64, 45);
// The buttons stand at the row's right end, clear of the name and the gauges.
const qe::Vec2 kButtonPosition(196, 37);
const qe::Color3B kEnabledTint(255, 255, 255);
const qe::Color3B kDisabledTint(166, 166, 166);
const qe::Color3B kNameColor(109, 0, 54);
const qe::Color3B kPressedCaption(230, 230, 142);
}  // namespace

BfListCell* BfListCell::create() {
    auto* cell = new BfListCell();
    cell->build();
    cell->autorelease();
    return cell;
}

// Gives back the reference taken in setBoyfriendObject.
BfListCell::~BfListCell() { qe::releaseAndNull(boyfriend_); }

void BfListCell::setBoyfriendObject(BoyfriendObject* boyfriend) { qe::assignRetained(boyfriend_, boyfriend); }

qe::ProgressTimer* BfListCell::getPresentTimer(int index) const {
    // An index outside 0 to 2 answers null instead of reading past the array.
    return index >= 0 && index < kPresentCount ? presentTimers_[index] : nullptr;
}

void BfListCell::build() {
    qe::Sprite* background = SpriteHelper::create("home/bf_ui/bg_roll_bg.png");
    background->setAnchorPoint(qe::Vec2(0, 0));
    addChild(background);
    // The portrait hangs on the background rather than on the cell, so initWithBoyfriend looks for
    // it by tag there.
    pictureHolder_ = background;

    for (int i = 0; i < kPresentCount; ++i) {
        qe::Sprite* empty = SpriteHelper::create("home/bf_ui/bf_list_gift_icon_00.png");
        // The empty gift shares its position with the gauge added after it, so it shows where the
        // gauge is not filled.
        empty->setPosition(kPresentPositions[i]);
        addChild(empty);
        qe::ProgressTimer* timer =
            qe::ProgressTimer::create(SpriteHelper::create("home/bf_ui/bf_list_gift_icon_01.png"));
        timer->setType(qe::ProgressTimer::Type::BAR);
        // Midpoint (0, 0) anchors the bar at the bottom and change rate (0, 1) lets just its
        // height follow the percentage, so at 50 the lower half of the gift is filled.
        timer->setMidpoint(qe::Vec2(0, 0));
        timer->setBarChangeRate(qe::Vec2(0, 1));
        timer->setPosition(kPresentPositions[i]);
        addChild(timer);
        presentTimers_[i] = timer;
    }

    // The buttons' words are labels, so they read in the player's language.
    auto face = [](const char* image, const char* key, bool pressed) {
        qe::Sprite* picture = SpriteHelper::create(image);
        qe::LabelTTF* caption = qe::LabelTTF::create(LocalizedString(key), "fonts/TrebuchetMS-Bold.ttf", 11);
        caption->setColor(pressed ? kPressedCaption : kEnabledTint);
        const qe::Size size = picture->getContentSize();
        caption->setPosition(qe::Vec2(size.width / 2, size.height / 2 + 1));
        picture->addChild(caption);
        return picture;
    };
    inviteButton_ = qe::MenuItemSprite::create(face("home/bf_ui/bf_list_invite_00.png", "bf_invite_text", false),
                                               face("home/bf_ui/bf_list_invite_01.png", "bf_invite_text", true), this,
                                               &BfListCell::buttonPressed);
    leaveButton_ = qe::MenuItemSprite::create(face("home/bf_ui/bf_list_leave00.png", "bf_leave_text", false),
                                              face("home/bf_ui/bf_list_leave01.png", "bf_leave_text", true), this,
                                              &BfListCell::buttonPressed);
    // Both buttons share one place, which works because initWithBoyfriend shows exactly one of
    // them.
    inviteButton_->setPosition(kButtonPosition);
    leaveButton_->setPosition(kButtonPosition);
    menu_ = TouchesMenu::create(inviteButton_, leaveButton_);
    menu_->setPosition(qe::Vec2(0, 0));
    addChild(menu_);

    nameLabel_ = qe::LabelTTF::create("", "fonts/TrebuchetMS-Bold.ttf", 12);
    nameLabel_->setAnchorPoint(qe::Vec2(0, 0.5f));
    nameLabel_->setColor(kNameColor);
    nameLabel_->setPosition(kNamePosition);
    addChild(nameLabel_);
}

bool BfListCell::initWithBoyfriend(BoyfriendObject* boyfriend) {
    setBoyfriendObject(boyfriend);
    DBBoyfriend* row = boyfriend ? boyfriend->getDBBoyfriend() : nullptr;
    // Without a database row the fill stops here; the object is already stored, but name, buttons,
    // gauges and portrait keep their earlier state.
    if (!row) return false;
    const bool atHome = PlayerProfile::shareInstance()->getCurrentBFID() == row->getBfID();
    inviteButton_->setVisible(!atHome);
    leaveButton_->setVisible(atHome);
    // The cast drops any fraction, so 99.9 counts as 99 and the invite stays grey and disabled.
    const bool won = static_cast<int>(boyfriend->lovePercentage) == 100;
    inviteButton_->setEnabled(won);
    inviteButton_->setColor(won ? kEnabledTint : kDisabledTint);
    nameLabel_->setString(LocalizedString(row->getNameKey()));
    // The loop index doubles as the BoyfriendPresentIndex value, so the order of kPresentPositions
    // has to match that enum.
    for (int i = 0; i < kPresentCount; ++i)
        presentTimers_[i]->setPercentage(boyfriend->getPresentPercentage(static_cast<BoyfriendPresentIndex>(i)));

    // A recycled row still carries the former portrait under this tag; it goes first, or portraits
    // would pile up with each refill.
    pictureHolder_->removeChildByTag(kPictureTag, true);
    qe::Sprite* picture = SpriteHelper::create(qe::stringWithFormat("home/bf_ui/icon_bf_%d.png", row->getBfID()));
    picture->setPosition(kPicturePosition);
    pictureHolder_->addChild(picture, 0, kPictureTag);
    return true;
}

void BfListCell::setTouchPriority(int priority) { menu_->setTouchPriority(priority); }

void BfListCell::buttonPressed(qe::Ref* sender) {
    DBBoyfriend* row = boyfriend_ ? boyfriend_->getDBBoyfriend() : nullptr;
    // A row that was never filled ignores the press, without a sound or a notification.
    if (!row) return;
    SoundManager::getInstance()->playEffect("sound/sfx/generic_click.mp3", false);
    PlayerProfile* profile = PlayerProfile::shareInstance();
    if (sender == inviteButton_) {
        // Only a boyfriend won at the club comes home, whatever reached this button.
        if (static_cast<int>(boyfriend_->lovePercentage) != 100) return;
        profile->setCurrentBFID(row->getBfID());
    } else if (sender == leaveButton_) {
        // Leaving stores -1 in place of an id, so on its next fill a row with any other id shows
        // the invite button.
        profile->setCurrentBFID(-1);
    } else {
        return;
    }
    // Posted after the profile has changed and without an object, so an observer has to read the
    // new id from PlayerProfile.
    qe::NotificationCenter::getInstance()->postNotification(BFLISTCELL_INVITE_NOTIFICATION, nullptr);
}
