/*
 * Shows the current boyfriend's presents and hands out the next one, free when it is ready or for
 * gems while its countdown runs. loadPopup() builds the panel, refreshUI() redraws it after a
 * present is taken, and update() keeps the time and price current. A press on the receive button
 * leads straight to collectPresent() or first to a yes/no question, whose answer comes back
 * through POPUP_DID_DISAPPEAR. The boyfriend object is paused while that question is open and must
 * be resumed however it closes. Without a current boyfriend bfObject_ stays null and only the hint
 * and the close button are of use.
 */
#include "Classes/Popup/BfGiftPopup.h"

#include "Classes/CustomNodes/MaskNode.h"
#include "Classes/Database/DBBoyfriend.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/CurrencyItem.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/Object/RewardObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/ConfirmPopup.h"
#include "Classes/Popup/NotEnoughPopup.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/ScreenPosition.h"
#include "Classes/Services/TessaraCaller.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Localization/LocalizedString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
// The home opens the presents by their name.
const bool registeredWithFactory = [] {
    // The bool exists only to make this call run during static initialisation, so setMaker must
    // not depend on statics of another source file being ready.
    PopupFactory::setMaker("BfGiftPopup", []() -> BasePopup* { return BfGiftPopup::create(); });
    return true;
}();

const char* const kFont = "fonts/TrebuchetMS-Bold.ttf";
// Positions on the panel, 79 apart, in the order the presents are given. The slot pictures, the
// received icons and the marker share them, so they stay aligned when a slot is moved.
const qe::Vec2 kSlots[BfGiftPopup::kSlotCount] = {{77, 218}, {156, 218}, {235, 218}};
const qe::Color3B kPaleYellow(230, 230, 142);
const qe::Color3B kGrey(166, 166, 166);
const qe::Color3B kBlack(0, 0, 0);
// Every word on the gold button (finish now, the price, collect) is dark brown, which reads there;
// a pressed collect is a shade deeper.
const qe::Color3B kButtonText(110, 62, 0);
const qe::Color3B kPressedButtonText(80, 40, 0);
// Used both for the icon in the slot and for the reward handed out, so the two coin items are
// built alike.
constexpr int kCoinPresentRarity = 2;
}  // namespace

BfGiftPopup::~BfGiftPopup() {
    // Undoes the registration made in init(); without it a later popup's disappearance could be
    // delivered to a destroyed object.
    qe::NotificationCenter::getInstance()->removeObserver(this, POPUP_DID_DISAPPEAR);
    // A popup taken away with its question still open must not leave the present frozen.
    if (bfObject_) bfObject_->setPause(false);
    // Gives back the reference that loadPopup() took with assignRetained.
    qe::releaseAndNull(bfObject_);
}

bool BfGiftPopup::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    // The notification is posted for other popups too, and for this one, so popupDidDisappear()
    // has to pick out its own question.
    qe::NotificationCenter::getInstance()->addObserver(this, &BfGiftPopup::popupDidDisappear, POPUP_DID_DISAPPEAR);
    return true;
}

// The index must lie between 0 and kSlotCount - 1.
qe::Vec2 BfGiftPopup::slotPosition(int index) { return kSlots[index]; }

// Null means that the index is out of range or that the slot has no icon yet.
qe::Node* BfGiftPopup::getReceivedIcon(int index) const {
    return index >= 0 && index < kSlotCount ? receivedIcons_[index] : nullptr;
}

// Works in two stages: the panel and both buttons are always built, while the slots, marker, timer
// and portrait need a current boyfriend. The member pointers set in the second stage must not be
// used when bfObject_ is null.
void BfGiftPopup::loadPopup() {
    panel_ = SpriteHelper::create("home/bf_ui/bf_gift_popup.png");
    panel_->setPosition(ScreenPosition::visibleCenter() + qe::Vec2(0, 20));
    addChild(panel_);
    qe::Sprite* title = SpriteHelper::create("home/bf_ui/gift_title.png");
    title->setPosition(qe::Vec2(170, 297));
    panel_->addChild(title);
    qe::LabelTTF* titleText = qe::LabelTTF::create(LocalizedString("gift_title_text"), kFont, 16);
    titleText->setPosition(qe::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2 + 1));
    title->addChild(titleText);
    closeButton_ =
        qe::MenuItemSprite::create(SpriteHelper::create("general/close_00.png"),
                                   SpriteHelper::create("general/close_01.png"), this, &BfGiftPopup::buttonPressed);
    closeButton_->setPosition(qe::Vec2(281, 315));

    // Each face of the button has its own collect label, which lets the text darken while pressed.
    // Both are kept in collectLabels_ so that they are switched together, and both start hidden
    // because the button opens with its finish-now text and price.
    auto receiveFace = [this](int state) {
        qe::Sprite* face = SpriteHelper::create("home/bf_ui/bf_gift_receive.png");
        qe::LabelTTF* collect = qe::LabelTTF::create(LocalizedString("collect_now_text"), kFont, 13);
        collect->setPosition(qe::Vec2(89, 24));
        collect->setColor(state ? kPressedButtonText : kButtonText);
        collect->setVisible(false);
        face->addChild(collect);
        collectLabels_[state] = collect;
        return face;
    };
    qe::Sprite* normal = receiveFace(0);
    qe::Sprite* pressed = receiveFace(1);
    receiveButton_ = qe::MenuItemSprite::create(normal, pressed, this, &BfGiftPopup::buttonPressed);
    receiveButton_->setPosition(qe::Vec2(156, 62));
    finishNowLabel_ = qe::LabelTTF::create(LocalizedString("finish_now_text"), kFont, 12);
    finishNowLabel_->setColor(kButtonText);
    finishNowLabel_->setPosition(qe::Vec2(43, 24));
    // Attached to the button itself rather than to a face, so one label serves both the normal and
    // the pressed look; the gem and the price are attached the same way.
    receiveButton_->addChild(finishNowLabel_);
    gemIcon_ = SpriteHelper::create("general/gem_icon.png");
    gemIcon_->setPosition(qe::Vec2(117, 26));
    receiveButton_->addChild(gemIcon_);
    priceLabel_ = qe::LabelTTF::create("", kFont, 12);
    priceLabel_->setColor(kButtonText);
    priceLabel_->setPosition(qe::Vec2(151, 24));
    receiveButton_->addChild(priceLabel_);
    TouchesMenu* menu = TouchesMenu::create(closeButton_, receiveButton_);
    menu->setPosition(qe::Vec2(0, 0));
    panel_->addChild(menu);

    PlayerProfile* profile = PlayerProfile::shareInstance();
    // An ID of -1 stands for no current boyfriend. The early return below also skips
    // scheduleUpdate(), so the countdown code does not run for this view.
    if (profile->getCurrentBFID() == -1) {
        qe::LabelTTF* hint = qe::LabelTTF::create(LocalizedString("invite_flirt_text"), kFont, 14);
        // Wrapped inside the card, which is narrower than the sentence in most languages.
        hint->setDimensions(qe::Size(250, 0));
        hint->setHorizontalAlignment(qe::TextHAlignment::CENTER);
        hint->setColor(kBlack);
        hint->setPosition(qe::Vec2(157, 196));
        panel_->addChild(hint);
        receiveButton_->setVisible(false);
        return;
    }

    const char* slotImages[kSlotCount] = {"home/bf_ui/gift_a.png", "home/bf_ui/gift_b.png", "home/bf_ui/gift_c.png"};
    for (int i = 0; i < kSlotCount; ++i) {
        qe::Sprite* slot = SpriteHelper::create(slotImages[i]);
        slot->setPosition(kSlots[i]);
        panel_->addChild(slot);
    }
    // Retained because the presses and updates that follow use it long after this call.
    qe::assignRetained(bfObject_, profile->getBoyfriendObjectByID(profile->getCurrentBFID()));
    giftMarker_ = SpriteHelper::create("home/bf_ui/gift_select_00.png");
    panel_->addChild(giftMarker_);
    timeLabel_ = qe::LabelTTF::create("", kFont, 14);
    timeLabel_->setColor(kPaleYellow);
    timeLabel_->setPosition(qe::Vec2(157, 125));
    panel_->addChild(timeLabel_);
    // Has to come after the marker, the time label and the button exist: when all presents are
    // taken it writes to each of them.
    refreshUI();
    scheduleUpdate();

    qe::Sprite* portrait =
        SpriteHelper::create(qe::stringWithFormat("home/bf_ui/icon_bf_%d.png", profile->getCurrentBFID()));
    portrait->setScale(1.2f);
    portrait->setFlipX(true);
    portrait->setPosition(qe::Vec2(10, -5));
    // The portrait is added only through its mask, so when no masked node comes back the panel
    // simply goes without it.
    if (MaskNode* framed =
            MaskNode::createMaskForObject(portrait, SpriteHelper::create("home/bf_ui/heart_mask.png"), false)) {
        framed->setPosition(qe::Vec2(41, 314));
        panel_->addChild(framed);
    }
}

// The present index doubles as the number of presents already taken: at index 2, slots 0 and 1 get
// icons and the marker moves to slot 2. Can be called repeatedly, since it only adds what is not
// there yet.
void BfGiftPopup::refreshUI() {
    if (!bfObject_ || !bfObject_->getDBBoyfriend()) return;
    DBBoyfriend* row = bfObject_->getDBBoyfriend();
    const int index = bfObject_->getCurrentPresentIndex();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // A slot that already has its icon is skipped, otherwise each refresh would stack another
        // one on top.
        if (receivedIcons_[slot] || index <= slot) continue;
        Item* present = nullptr;
        if (slot == 0) present = AvatarItem::createWithItemID(row->getRewardItem_1_ID());
        if (slot == 1)
            present = CurrencyItem::createWithValue(row->getRewardCoin(), kCoinPresentRarity, CURRENCY_TYPE_COIN);
        if (slot == 2) present = AvatarItem::createWithItemID(row->getRewardItem_3_ID());
        qe::Node* icon = present ? present->getItemIconNode(true) : nullptr;
        // The slot stays empty in receivedIcons_, so the next refresh tries it again.
        if (!icon) continue;
        icon->setPosition(kSlots[slot]);
        panel_->addChild(icon);
        receivedIcons_[slot] = icon;
    }
    if (index < PRESENT_ALL_RECEIVED) {
        giftMarker_->setPosition(kSlots[index]);
        return;
    }
    // Nothing is left to collect, so the button is greyed and cleared for good. update() returns
    // early at this index and does not write the texts back.
    giftMarker_->setVisible(false);
    timeLabel_->setString("");
    priceLabel_->setString("");
    receiveButton_->setColor(kGrey);
    receiveButton_->setEnabled(false);
    for (qe::LabelTTF* collect : collectLabels_) collect->setVisible(false);
    gemIcon_->setVisible(false);
    finishNowLabel_->setVisible(false);
    priceLabel_->setVisible(false);
}

// The collect text and the finish-now group with its gem and price share the same space on the
// button, so exactly one of them is shown.
void BfGiftPopup::showCollectText(bool ready) {
    for (qe::LabelTTF* collect : collectLabels_) collect->setVisible(ready);
    gemIcon_->setVisible(!ready);
    finishNowLabel_->setVisible(!ready);
    priceLabel_->setVisible(!ready);
}

void BfGiftPopup::update(float) {
    if (!bfObject_ || bfObject_->getCurrentPresentIndex() == PRESENT_ALL_RECEIVED) return;
    // The first present has no timer: it is ready from the moment he is at home.
    const int remaining = bfObject_->getCurrentPresentIndex() == PRESENT_FIRST ? 0 : bfObject_->getRemainTime();
    // The time is in seconds: 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5,
    // shown as 01:02:05.
    timeLabel_->setString(
        qe::stringWithFormat("%.2d:%.2d:%.2d", remaining / 3600, remaining / 60 % 60, remaining % 60));
    // Shown as a deduction, so a price of 5 gems reads -5.
    priceLabel_->setString(qe::stringWithFormat("%d", -bfObject_->getCurrentRequireGem()));
    // Switches in one direction only; collectPresent() brings the finish-now text back for the
    // next present.
    if (remaining == 0) showCollectText(true);
}

void BfGiftPopup::buttonPressed(qe::Ref* sender) {
    if (sender == closeButton_) {
        hide();
        return;
    }
    // Without a boyfriend object there is no present to act on, so the press ends here.
    if (sender != receiveButton_ || !bfObject_) return;
    SoundManager::getInstance()->playEffect("sound/sfx/generic_click.mp3", false);
    const int index = bfObject_->getCurrentPresentIndex();
    if (index == PRESENT_ALL_RECEIVED) return;
    if (index == PRESENT_FIRST || bfObject_->presentStatus == PRESENT_STATUS_READY) {
        // Ready presents are free; the first one still counts as an instant gift.
        if (index == PRESENT_FIRST) TessaraCaller::reportTessaraAppEvent("instant_gift_event");
        collectPresent(0);
        return;
    }
    // Only the running countdown can be bought; anything else has nothing to give yet.
    if (bfObject_->presentStatus != PRESENT_STATUS_COUNTING) return;
    // Checked before the question is asked, so a player who cannot pay goes straight to the
    // shortfall popup. popupDidDisappear() checks again, as the balance may change while the
    // question is open.
    if (PlayerProfile::shareInstance()->getGem() < bfObject_->getCurrentRequireGem()) {
        if (NotEnoughPopup* shortfall = NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM))
            showInternalPopup(shortfall);
        return;
    }
    ConfirmPopup* question = ConfirmPopup::createWithType(CONFIRM_POPUP_TYPE_YES_NO);
    if (!question) return;
    // The tag says which question this is and the data which popup asked it; popupDidDisappear()
    // compares both before acting on an answer.
    question->setTag(kSkipConfirmTag);
    question->setData(this);
    question->setString(LocalizedString("gift_skip_confirm_text"));
    // Paused only once the question is known to exist, since its disappearance is what resumes the
    // present; the destructor covers the case where this popup goes first.
    bfObject_->setPause(true);
    showInternalPopup(question);
}

void BfGiftPopup::popupDidDisappear(qe::Ref* object) {
    auto* question = dynamic_cast<ConfirmPopup*>(object);
    // Other confirm popups, and questions asked by another instance of this popup, end here
    // without touching the pause.
    if (!question || question->getTag() != kSkipConfirmTag || question->getData() != this || !bfObject_) return;
    // Resumed before the answer is looked at, so a no, or a close without any answer, also lets
    // the countdown go on.
    bfObject_->setPause(false);
    if (question->getPressedTag() != ConfirmPopup::kYesTag) return;
    // The status and the price are read afresh rather than carried over from the press: the player
    // must not pay for a present that is no longer counting down.
    if (bfObject_->presentStatus != PRESENT_STATUS_COUNTING) return;
    const int price = bfObject_->getCurrentRequireGem();
    if (PlayerProfile::shareInstance()->getGem() < price) {
        if (NotEnoughPopup* shortfall = NotEnoughPopup::createWithType(NOT_ENOUGH_POPUP_TYPE_GEM))
            showInternalPopup(shortfall);
        return;
    }
    TessaraCaller::reportTessaraAppEvent("instant_gift_event");
    collectPresent(price);
}

// Pass 0 for a present that is free. For a paid one the caller must already have checked that the
// balance covers the amount, because it is subtracted here without another look: 20 gems and a
// price of 5 leave 15.
void BfGiftPopup::collectPresent(int gems) {
    PlayerProfile* profile = PlayerProfile::shareInstance();
    DBBoyfriend* row = bfObject_->getDBBoyfriend();
    if (!row) return;
    if (gems > 0) profile->setGem(profile->getGem() - gems);
    Item* present = nullptr;
    // The choice depends on the current index, so it has to be made before advanceToNextGift()
    // moves that index on.
    switch (bfObject_->getCurrentPresentIndex()) {
        case PRESENT_FIRST: present = AvatarItem::createWithItemID(row->getRewardItem_1_ID()); break;
        case PRESENT_SECOND:
            present = CurrencyItem::createWithValue(row->getRewardCoin(), kCoinPresentRarity, CURRENCY_TYPE_COIN);
            // Coins are added to the profile here, while an avatar item leaves this method only
            // inside the reward notification below.
            profile->setCoin(profile->getCoin() + row->getRewardCoin());
            break;
        case PRESENT_THIRD: present = AvatarItem::createWithItemID(row->getRewardItem_3_ID()); break;
        default: return;
    }
    // The step to the next present is saved by the profile together with the reward, so a kill
    // can never leave a present given but still collectable, or taken but not given.
    bfObject_->advanceToNextGift();
    RewardObject* reward = RewardObject::createWithID("myProfile");
    reward->setItem(present);
    // Sent after the step to the next present, so an observer that looks at the boyfriend object
    // already finds the new index.
    qe::NotificationCenter::getInstance()->postNotification(REWARD_NOTIFICATION, reward);
    // The order matters after the last present: this call shows the finish-now group again, and
    // refreshUI() then hides it for good. The other way round, a disabled button would still offer
    // a price.
    showCollectText(false);
    refreshUI();
}
