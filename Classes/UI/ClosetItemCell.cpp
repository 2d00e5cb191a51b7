/*
 * Assembles a cell from layered children and lets its owner switch them on and off. initCell
 * creates the icon, lock, selection frame and buy menu, the last three hidden, so the later
 * setters can use them without null checks. The price tag alone is made on demand and removed
 * again. Icons enter through replaceIcon, which places them and reapplies the lock's tint. A press
 * on the buy button changes nothing here; it is passed on as a notification.
 */
#include "Classes/UI/ClosetItemCell.h"

#include "Classes/Item/AvatarItem.h"
#include "Classes/Popup/PopupLayout.h"
#include "Classes/SoundManager.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/ClosetNotifications.h"
#include "Localization/LocalizedString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/String.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kFont = "fonts/Verdana.ttf";
const char* const kClickSound = "sound/sfx/generic_click.mp3";
const qe::Vec2 kIconPosition(0, 16);
const qe::Color3B kLockedTint(100, 100, 100);
const qe::Color3B kPressedLabelColour(230, 230, 142);
// Dark enough to read on the light tag.
const qe::Color3B kPriceColour(110, 70, 40);

qe::Sprite* cornerSprite(const std::string& path, const qe::Vec2& position) {
    qe::Sprite* sprite = SpriteHelper::create(path);
    sprite->setAnchorPoint(qe::Vec2(0, 0));
    sprite->setPosition(position);
    return sprite;
}

// "Buy" in every language fits on the 60-point button, a little inside its rounded ends.
constexpr float kBuyLabelWidth = 54;

qe::Sprite* buyButtonImage(const qe::Color3B& labelColour) {
    qe::Sprite* image = SpriteHelper::create("closet/btn_buy_base.png");
    qe::LabelTTF* label = qe::LabelTTF::create(LocalizedString("buy_text"), kFont, 14);
    label->setColor(labelColour);
    // x = 30 is the middle of the 60-point button, so the label stays centred when it is fitted to
    // the width.
    label->setPosition(qe::Vec2(30, 20));
    PopupLayout::fitToWidth(label, kBuyLabelWidth);
    image->addChild(label);
    return image;
}

void tintNode(qe::Node* node, const qe::Color3B& colour) {
    // A node that is null or has no colour is passed over, so tintIcon can hand in a child lookup
    // that found nothing.
    if (auto* tintable = dynamic_cast<qe::RGBAProtocol*>(node)) tintable->setColor(colour);
}
}  // namespace

ClosetItemCell* ClosetItemCell::create() {
    auto* cell = new ClosetItemCell();
    if (!cell->initCell()) {
        // Autorelease has not happened yet at this point, so the reference from new is given back
        // by hand.
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool ClosetItemCell::initCell() {
    // The icon comes first because tintIcon uses icon_ without a null check.
    replaceIcon(cornerSprite("closet/item_icon_empty.png", kIconPosition));

    lock_ = cornerSprite("general/icon_lock01.png", qe::Vec2(0, 16));
    lock_->setVisible(false);
    levelLabel_ = qe::LabelTTF::create("", kFont, 10);
    levelLabel_->setPosition(qe::Vec2(20, 6));
    // The level label is a child of the lock, so showing or hiding the lock takes the label with
    // it.
    lock_->addChild(levelLabel_);
    addChild(lock_, kLockZ, kInvalidTag);

    frame_ = cornerSprite("closet/color_select01.png", kIconPosition);
    frame_->setVisible(false);
    addChild(frame_, kFrameZ, kInvalidTag);

    // Each face is an image of its own with its own label, since the pressed state differs in the
    // label colour.
    auto* buy =
        qe::MenuItemSprite::create(buyButtonImage(qe::Color3B(255, 255, 255)), buyButtonImage(kPressedLabelColour),
                                   this, &ClosetItemCell::buyButtonPressed);
    buy->setPosition(qe::Vec2(38, 50));
    buyMenu_ = TouchesMenu::createWithItem(buy);
    buyMenu_->setPosition(qe::Vec2(0, 0));
    buyMenu_->setVisible(false);
    addChild(buyMenu_, kBuyButtonZ, kInvalidTag);
    return true;
}

void ClosetItemCell::replaceIcon(qe::Node* icon) {
    // The old icon is removed while icon_ still points to it; once the pointer is overwritten, the
    // cell could no longer find it.
    if (icon_) removeChild(icon_);
    icon_ = icon;
    // Anchor and position are set for whatever node comes in, so item icons, the empty icon and
    // the undress icon all line up with the selection frame.
    icon_->setAnchorPoint(qe::Vec2(0, 0));
    icon_->setPosition(kIconPosition);
    addChild(icon_, kIconZ, kInvalidTag);
    // A new icon of a locked cell is as dark as the one it replaces.
    if (locked_) tintIcon(kLockedTint);
}

void ClosetItemCell::setItemSprite(const std::string& itemID, const std::string& categoryName, bool showRarity) {
    // The empty braces pass no colours; the other overload passes a list holding its single
    // colour.
    replaceIcon(AvatarItem::getItemIconNode(categoryName, itemID, {}, showRarity));
}

void ClosetItemCell::setItemSprite(const std::string& itemID, const std::string& categoryName,
                                   const qe::Color3B& colour, bool showRarity) {
    replaceIcon(AvatarItem::getItemIconNode(categoryName, itemID, {colour}, showRarity));
}

void ClosetItemCell::setDressOffSprite() {
    replaceIcon(SpriteHelper::create("closet/undress_icon.png"));
    // The undress entry has neither price nor buy button, so what an earlier item left on a reused
    // cell is cleared. Lock and selection frame are not touched here.
    setNoPrice();
    setNoBuyButton();
}

void ClosetItemCell::setPrice(bool isGem, int value) {
    // The previous tag goes first, so repeated calls leave one tag, and a change from coins to
    // gems swaps the picture.
    setNoPrice();
    qe::Sprite* tag = cornerSprite(isGem ? "closet/price_tag_gem.png" : "closet/price_tag_coin.png", qe::Vec2(8, 3));
    qe::LabelTTF* label = qe::LabelTTF::create(qe::stringWithFormat("%d", value), kFont, 10);
    label->setColor(kPriceColour);
    label->setPosition(qe::Vec2(38, 7));
    tag->addChild(label);
    priceTag_ = tag;
    addChild(priceTag_, kPriceTagZ, kInvalidTag);
}

void ClosetItemCell::setNoPrice() {
    if (!priceTag_) return;
    removeChild(priceTag_);
    // Clearing the pointer makes a second call harmless and keeps getPriceTag from returning a
    // removed node.
    priceTag_ = nullptr;
}

void ClosetItemCell::setLockImage(int level) {
    // Level 12 reads "LV 12".
    levelLabel_->setString(qe::stringWithFormat("LV %d", level));
    lock_->setVisible(true);
    // The flag outlives the present icon: replaceIcon checks it and darkens an icon that is set
    // after the lock.
    locked_ = true;
    tintIcon(kLockedTint);
}

void ClosetItemCell::setNoLockImage() {
    lock_->setVisible(false);
    locked_ = false;
    // White is the neutral tint and brings back the icon's own colours.
    tintIcon(qe::Color3B(255, 255, 255));
}

void ClosetItemCell::tintIcon(const qe::Color3B& colour) {
    tintNode(icon_, colour);
    // An icon node may hold its picture as a tagged child, which is tinted separately from its
    // parent.
    tintNode(icon_->getChildByTag(AvatarItem::kIconPictureTag), colour);
}

void ClosetItemCell::setBuyButton() { buyMenu_->setVisible(true); }
void ClosetItemCell::setNoBuyButton() { buyMenu_->setVisible(false); }
void ClosetItemCell::setClickImage() { frame_->setVisible(true); }
void ClosetItemCell::setNoClickImage() { frame_->setVisible(false); }
bool ClosetItemCell::isBuyButtonShown() const { return buyMenu_->isVisible(); }
bool ClosetItemCell::isLockShown() const { return lock_->isVisible(); }
bool ClosetItemCell::isClickImageShown() const { return frame_->isVisible(); }

void ClosetItemCell::buyButtonPressed(qe::Ref*) {
    SoundManager::getInstance()->playEffect(kClickSound);
    // The cell sends itself as the object, which tells the observer whose button was pressed.
    qe::NotificationCenter::getInstance()->postNotification(CLOSET_ITEM_BUY_PRESSED_NOTIFICATION, this);
}
