#include "Classes/Scene/TownScreen.h"

#include "Classes/ColorSprite/ColorSpace.h"
#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/ScreenPosition.h"
#include "Classes/UI/SelectColor.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace TownScreen {

void addTopStatusBar(qe::Node* screen, int zOrder) {
    TopStatusBar* bar = TopStatusBar::create();
    if (!bar) return;
    bar->setPosition(ScreenPosition::visibleTopLeft() - qe::Vec2(0, bar->getContentSize().height));
    screen->addChild(bar, zOrder, qe::Node::kInvalidTag);
}

void dressInEquippedItems(FemaleAvatar* avatar) {
    if (!avatar) return;
    avatar->removeAllAvatarItem();
    for (qe::Ref* object : *PlayerProfile::shareInstance()->getEquipAvatarItems())
        if (auto* item = dynamic_cast<AvatarItem*>(object)) avatar->addAvatarItem(item);
}

void recolourChosenItem(FemaleAvatar* avatar, const AvatarItem* chosen, const SelectColor* selection) {
    if (!avatar || !avatar->getAvatarItemDict() || !chosen || !selection || !chosen->getDBAvatarItem()) return;
    const int category = selection->getCategoryID();
    if (chosen->getDBAvatarItem()->getCategoryID() != category) return;
    auto* worn = qe::as<AvatarItem>(avatar->getAvatarItemDict()->objectForKey(static_cast<long>(category)));
    if (!worn || worn->getItemID() != chosen->getItemID()) return;
    avatar->modifyItemColor(category, int444ToColor3B(selection->getSelectedColor()));
}

FemaleAvatar* addEquippedAvatar(qe::Node* screen, const qe::Vec2& position, float scale, int zOrder) {
    FemaleAvatar* avatar = FemaleAvatar::create();
    if (!avatar || !avatar->getSkeleton()) return nullptr;
    SkeletonExt* skeleton = avatar->getSkeleton();
    skeleton->setPosition(position);
    skeleton->setScale(scale);
    avatar->clearAllAttachment();
    screen->addChild(skeleton, zOrder, qe::Node::kInvalidTag);
    avatar->loopIdleAnimation();
    for (qe::Ref* object : *PlayerProfile::shareInstance()->getEquipAvatarItems())
        if (auto* item = dynamic_cast<AvatarItem*>(object)) avatar->addAvatarItem(item);
    return avatar;
}

}  // namespace TownScreen
