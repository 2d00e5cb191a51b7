/*
 * Lists the boyfriends of the player profile in a scrolling table on a panel that slides in and
 * out at the bottom. The popup is both the data source and the delegate of its table: loadPopup
 * builds the panel and calls reloadData, and the table then asks back for the count, the size and
 * the content of rows. Those answers come straight from the profile's array, so no copy is kept
 * here. The close button and the invite notification both end in hide().
 */
#include "Classes/Popup/BfListPopop.h"

#include "Classes/CustomNodes/TableViewExtend.h"
#include "Classes/Object/BoyfriendObject.h"
#include "Classes/PlayerNotifications.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Popup/PopupFactory.h"
#include "Classes/Popup/PopupManager.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/BfListCell.h"
#include "Localization/LocalizedString.h"
#include "engine/base/Array.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
// The home opens the list by its name.
const bool registeredWithFactory = [] {
    // Registration happens while this constant is initialised, so no other code has to call it.
    // The string must match the name the opener asks for.
    PopupFactory::setMaker("BfListPopop", []() -> BasePopup* { return BfListPopop::create(); });
    return true;
}();

// Fetched again on each call instead of being stored, so the count and the rows follow the
// profile. Callers check the result for null.
qe::Array* boyfriends() { return PlayerProfile::shareInstance()->getBfObjectArray(); }
}  // namespace

BfListPopop::~BfListPopop() {
    // Pairs with addObserver in init, so that no invite is delivered to a destroyed popup.
    qe::NotificationCenter::getInstance()->removeObserver(this, BFLISTCELL_INVITE_NOTIFICATION);
}

bool BfListPopop::init() {
    if (!BasePopup::init()) return false;
    setAnimationTypeShow(BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM);
    setAnimationTypeHide(BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM);
    qe::NotificationCenter::getInstance()->addObserver(this, &BfListPopop::invitePressed,
                                                       BFLISTCELL_INVITE_NOTIFICATION);
    return true;
}

void BfListPopop::loadPopup() {
    qe::Sprite* panel = SpriteHelper::create("home/bf_ui/bf_list_popup.png");
    panel->setPosition(ScreenPosition::visibleCenter());
    addChild(panel);
    qe::Sprite* title = SpriteHelper::create("home/bf_ui/bf_list_title.png");
    title->setPosition(qe::Vec2(150, 364));
    panel->addChild(title);
    qe::LabelTTF* titleText =
        qe::LabelTTF::create(LocalizedString("bf_list_title_text"), "fonts/TrebuchetMS-Bold.ttf", 16);
    titleText->setPosition(qe::Vec2(title->getContentSize().width / 2, title->getContentSize().height / 2 + 1));
    title->addChild(titleText);

    qe::Sprite* closeNormal = SpriteHelper::create("general/close_00.png");
    qe::Sprite* closePressed = SpriteHelper::create("general/close_01.png");
    closeNormal->setScale(0.8f);
    closePressed->setScale(0.8f);
    auto* close = qe::MenuItemSprite::create(closeNormal, closePressed, this, &BfListPopop::buttonPressed);
    close->setPosition(qe::Vec2(286, 390));
    TouchesMenu* menu = TouchesMenu::createWithItem(close);
    // With the menu at the origin, the button's (286, 390) counts from the panel's own corner.
    menu->setPosition(qe::Vec2(0, 0));
    panel->addChild(menu);

    // At 78 points a row, the 270 point view shows about three and a half rows; the rest is
    // reached by scrolling.
    table_ = TableViewExtend::create(this, qe::Size(kRowWidth, 270));
    table_->setPosition(qe::Vec2(30, 50));
    table_->setVerticalFillOrder(qe::TableViewFillOrder::TOP_DOWN);
    table_->setDelegate(this);
    panel->addChild(table_);
    // Comes last, so the rows are laid out with the fill order and delegate already set.
    table_->reloadData();
}

void BfListPopop::buttonPressed(qe::Ref*) { hide(); }

void BfListPopop::invitePressed(qe::Ref*) { hide(); }

unsigned int BfListPopop::numberOfCellsInTableView(qe::TableView*) {
    qe::Array* all = boyfriends();
    return all ? static_cast<unsigned int>(all->count()) : 0;
}

qe::Size BfListPopop::cellSizeForTable(qe::TableView*) { return qe::Size(kRowWidth, kRowHeight); }

qe::TableViewCell* BfListPopop::tableCellAtIndex(qe::TableView* table, unsigned int idx) {
    // The cast gives null both when there is no spare row and when the spare is of another type;
    // either way a new row is made.
    auto* cell = dynamic_cast<BfListCell*>(table->dequeueCell());
    if (!cell) {
        cell = BfListCell::create();
        // Rows made while the list is on screen miss the popup's raising of its controls.
        if (PopupManager* group = getOwnerGroup()) cell->setTouchPriority(group->getGroupTouchPriority() - 1);
    }
    qe::Array* all = boyfriends();
    // Runs for new and reused rows alike, so a reused one is filled again. An index past the end,
    // or a null array, passes null instead of reading out of range.
    cell->initWithBoyfriend(all && idx < all->count() ? qe::as<BoyfriendObject>(all->objectAtIndex(idx)) : nullptr);
    return cell;
}
