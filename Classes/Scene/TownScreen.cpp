#include "Classes/Scene/TownScreen.h"

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/ScreenPosition.h"
#include "Classes/UI/TopStatusBar.h"
#include "engine/base/Array.h"

namespace TownScreen {

TopStatusBar* addTopStatusBar(qe::Node* screen, int zOrder) {
    TopStatusBar* bar = TopStatusBar::create();
    if (!bar) return nullptr;
    bar->setPosition(ScreenPosition::visibleTopLeft() - qe::Vec2(0, bar->getContentSize().height));
    screen->addChild(bar, zOrder, qe::Node::kInvalidTag);
    return bar;
}

void dressInEquippedItems(FemaleAvatar* avatar) {
    if (!avatar) return;
    avatar->removeAllAvatarItem();
    for (qe::Ref* object : *PlayerProfile::shareInstance()->getEquipAvatarItems())
        if (auto* item = dynamic_cast<AvatarItem*>(object)) avatar->addAvatarItem(item);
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
