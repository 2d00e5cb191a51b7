/*
 * Helpers that put the same status bar, back button and dressed girl on a screen and apply closet
 * choices to her. addEquippedAvatar builds her from the equipped items of the shared
 * PlayerProfile; tryOn, takeOff and recolourChosenItem then act on the avatar and write nothing to
 * the profile here, so dressInEquippedItems can go back to the equipped outfit.
 */
#include "Classes/Scene/TownScreen.h"

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "Classes/UI/BoxedInteger.h"
#include "Classes/UI/SelectColor.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace TownScreen {

TopStatusBar* addTopStatusBar(qe::Node* screen, int zOrder) {
    TopStatusBar* bar = TopStatusBar::create();
    if (!bar) return nullptr;
    // The bar is placed by its lower edge: with the visible top at 480 and a bar 40 high it goes
    // to y = 440.
    bar->setPosition(ScreenPosition::visibleTopLeft() - qe::Vec2(0, bar->getContentSize().height));
    screen->addChild(bar, zOrder, qe::Node::kInvalidTag);
    return bar;
}

void dressInEquippedItems(FemaleAvatar* avatar) {
    if (!avatar) return;
    // Undressing first matters for a category with nothing equipped: no equipped item would
    // replace the try-on there.
    avatar->removeAllAvatarItem();
    for (qe::Ref* object : *PlayerProfile::shareInstance()->getEquipAvatarItems())
        if (auto* item = dynamic_cast<AvatarItem*>(object)) avatar->addAvatarItem(item);
}

void recolourChosenItem(FemaleAvatar* avatar, const AvatarItem* chosen, const SelectColor* selection) {
    if (!avatar || !avatar->getAvatarItemDict() || !chosen || !selection || !chosen->getDBAvatarItem()) return;
    const int category = selection->getCategoryID();
    if (chosen->getDBAvatarItem()->getCategoryID() != category) return;
    // Worn items are keyed by category. The ids are compared because another item of the same
    // category may be on her.
    auto* worn = qe::as<AvatarItem>(avatar->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
    if (!worn || worn->getItemID() != chosen->getItemID()) return;
    avatar->modifyItemColor(category, int444ToColor3B(selection->getSelectedColor()));
}

FemaleAvatar* addEquippedAvatar(qe::Node* screen, const qe::Vec2& position, float scale, int zOrder) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    if (!avatar || !avatar->getSkeleton()) return nullptr;
    // Only the skeleton joins the screen, so a caller that needs the avatar later has to retain
    // it, as WardrobeScene does.
    SkeletonExt* skeleton = avatar->getSkeleton();
    skeleton->setPosition(position);
    skeleton->setScale(scale);
    // Clearing has to come before the equipped items go on, or it would strip them again.
    avatar->clearAllAttachment();
    screen->addChild(skeleton, zOrder, qe::Node::kInvalidTag);
    avatar->loopIdleAnimation();
    for (qe::Ref* object : *PlayerProfile::shareInstance()->getEquipAvatarItems())
        if (auto* item = dynamic_cast<AvatarItem*>(object)) avatar->addAvatarItem(item);
    return avatar;
}

void addBackButton(qe::Node* screen, int zOrder, std::function<void()> pressed) {
    auto* back = qe::MenuItemSprite::create(SpriteHelper::create("general/back_00.png"),
                                            SpriteHelper::create("general/back_01.png"),
                                            [pressed = std::move(pressed)](qe::Ref*) { pressed(); });
    back->setPosition(ScreenPosition::visibleTopLeft() + qe::Vec2(19, -90));
    TouchesMenu* menu = TouchesMenu::createWithItem(back);
    // With the menu at the origin, the button's position counts in screen coordinates.
    menu->setPosition(qe::Vec2(0, 0));
    screen->addChild(menu, zOrder, qe::Node::kInvalidTag);
}

void tryOn(FemaleAvatar* avatar, qe::Ref* avatarItem) {
    auto* item = dynamic_cast<AvatarItem*>(avatarItem);
    if (item && avatar) avatar->addAvatarItem(item);
}

void takeOff(FemaleAvatar* avatar, qe::Ref* boxedCategoryID) {
    int categoryID = 0;
    if (avatar && boxedIntegerValue(boxedCategoryID, categoryID)) avatar->removeAvatarItem(categoryID);
}

}  // namespace TownScreen
