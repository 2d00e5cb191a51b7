/*
 * Dresses and animates the girl by keeping two things in step: a dictionary with the item worn in
 * each category, and the skeleton's slots and colours. Adding an item settles conflicts between
 * categories first, then clears the slots of the old item, records a copy and attaches its parts.
 * Recolouring goes through the same path, so the dictionary again ends up with a fresh copy.
 * Animations share one state number, which tells the idle loop which pose comes next.
 */
#include "Classes/FemaleAvatar.h"

#include "Classes/ColorSprite/ColorSkeleton.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatarSlots.h"
#include "Classes/Item/AvatarItem.h"
#include "Classes/Item/AvatarItemParts.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"

namespace {

// One cross-fade, in seconds, for going from one animation to another. It holds in that direction
// only, so the way back needs its own entry.
struct Mix {
    const char* from;
    const char* to;
    float duration;
};
const Mix kMixes[] = {
    {"pose_1", "pose_2-copy", 0.5f},     {"pose_2-copy", "pose_3-copy", 0.5f},
    {"pose_3-copy", "pose_1", 0.5f},     {"pose_1", "lucky_draw", 0.2f},
    {"pose_2-copy", "lucky_draw", 0.2f}, {"pose_3-copy", "lucky_draw", 0.2f},
    {"flirt_finish", "pose_1", 0.5f},    {"flirt", "pose_1", 0.5f},
};

// One round of the three poses takes 12 seconds: pose_1 at 0, pose_2-copy at 4, pose_3-copy at 8,
// then pose_1 again.
const float kIdleStepSeconds = 4;

int categoryOf(const AvatarItem* item) { return item->getDBAvatarItem()->getCategoryID(); }

}  // namespace

FemaleAvatar* FemaleAvatar::create() {
    auto* avatar = new FemaleAvatar();
    avatar->autorelease();
    return avatar;
}

// The dictionary is made before the skeleton, so an avatar whose skeleton failed to load can still
// record items; the attaching and detaching methods check for the missing skeleton themselves.
FemaleAvatar::FemaleAvatar() {
    avatarItemDict_ = qe::Dictionary::create();
    avatarItemDict_->retain();
    // Half the screen's content scale: a factor of 2 loads the skeleton at scale 1.
    float scale = qe::Director::getInstance()->getContentScaleFactor() * 0.5f;
    ColorSkeleton* skeleton =
        ColorSkeleton::createWithFile("avatar/female/skeleton.json", "avatar/female/body.txt", scale);
    if (!skeleton) return;
    setSkeleton(skeleton);
    skeleton->setSpriteFilePathPrefix("avatar/female/spine/");
    skeleton->setTimeScale(1);
    for (const Mix& mix : kMixes) skeleton->setMix(mix.from, mix.to, mix.duration);
}

FemaleAvatar::~FemaleAvatar() { qe::releaseAndNull(avatarItemDict_); }

ColorSkeleton* FemaleAvatar::colorSkeleton() const { return qe::as<ColorSkeleton>(skeleton_); }

void FemaleAvatar::setAvatarItemDict(qe::Dictionary* dict) { qe::assignRetained(avatarItemDict_, dict); }

// The result is borrowed from the dictionary. A caller that goes on using it after its entry is
// removed or replaced must retain it first.
AvatarItem* FemaleAvatar::wornItem(int category) const {
    return avatarItemDict_ ? qe::as<AvatarItem>(avatarItemDict_->objectForKey(long(category))) : nullptr;
}

void FemaleAvatar::clearAllAttachment() {
    if (!skeleton_) return;
    for (const char* slot : kFemaleAvatarSlots) skeleton_->unsetAttachmentByName(slot);
}

// The eye_shape slot keeps its own colours even when the item worn there has a current colour.
bool FemaleAvatar::isSlotCanColorize(const std::string& slotName) const { return slotName != "eye_shape"; }

// The colour and the sprite are both keyed by attachment name and go together, so neither is left
// behind describing the old look.
void FemaleAvatar::eraseColouredSprite(const std::string& attachmentName) {
    ColorSkeleton* skeleton = colorSkeleton();
    if (!skeleton) return;
    skeleton->getColorMap().erase(attachmentName);
    skeleton->getSpriteDict()->removeObjectForKey(attachmentName);
}

// Wearing a one-piece (11) and adding a top (9) removes the one-piece, puts on bottom_1 in
// category 10, then attaches the top. Adding a one-piece removes 9 and 10 instead. An item without
// a database record is ignored.
void FemaleAvatar::addAvatarItem(AvatarItem* item) {
    if (!item || !item->getDBAvatarItem()) return;
    // A private copy: later changes to the caller's item must not reach the avatar.
    AvatarItem* copy = AvatarItem::create();
    copy->initWithItem(item);
    int category = categoryOf(copy);

    if (category == CATEGORY_ONE_PIECE) {
        removeAvatarItem(CATEGORY_TOP);
        removeAvatarItem(CATEGORY_BOTTOM);
    }
    if ((category == CATEGORY_TOP || category == CATEGORY_BOTTOM) && wornItem(CATEGORY_ONE_PIECE)) {
        removeAvatarItem(CATEGORY_ONE_PIECE);
        // Changing from a one-piece never leaves the other half bare.
        int otherHalf = category == CATEGORY_TOP ? CATEGORY_BOTTOM : CATEGORY_TOP;
        const char* defaultItem = otherHalf == CATEGORY_TOP ? "top_2" : "bottom_1";
        // A dictionary handed in from outside may already hold the other half; it is then kept
        // rather than replaced by the default.
        if (!wornItem(otherHalf)) {
            if (AvatarItem* other = AvatarItem::createWithItemID(defaultItem)) {
                avatarItemDict_->setObject(other, long(otherHalf));
                attachAvatarItem(other);
            }
        }
    }
    // The old item goes before the new one is attached, because it may fill slots that the new one
    // leaves empty. The copy was taken earlier, so this also works when the caller passes the worn
    // item itself.
    removeAvatarItem(category);
    avatarItemDict_->setObject(copy, long(category));
    attachAvatarItem(copy);
}

// Touches the skeleton only; recording the item in the dictionary is up to the caller.
void FemaleAvatar::attachAvatarItem(AvatarItem* item) {
    ColorSkeleton* skeleton = colorSkeleton();
    if (!skeleton || !item) return;
    for (qe::Ref* object : *item->getParts()) {
        auto* part = qe::as<AvatarItemParts>(object);
        if (!part) continue;
        skeleton->setAttachmentByName(part->getSlotName(), part->getAttachmentName());
        if (item->gethasColor() && isSlotCanColorize(part->getSlotName()))
            skeleton->getColorMap()[part->getAttachmentName()] = ColorList{item->getCurrentColor()};
    }
}

// Undoes the slots and colours of an item but leaves its dictionary entry, so the item still
// counts as worn until it is removed or replaced.
void FemaleAvatar::detachAvatarItem(AvatarItem* item) {
    if (!skeleton_ || !item) return;
    for (qe::Ref* object : *item->getParts()) {
        auto* part = qe::as<AvatarItemParts>(object);
        if (!part) continue;
        skeleton_->unsetAttachmentByName(part->getSlotName());
        if (item->gethasColor() && isSlotCanColorize(part->getSlotName()))
            eraseColouredSprite(part->getAttachmentName());
    }
}

void FemaleAvatar::removeAvatarItem(int category) {
    AvatarItem* worn = wornItem(category);
    if (!worn) return;
    // The dictionary may hold the last reference, so this one keeps the item valid until the final
    // release.
    worn->retain();
    if (skeleton_) {
        for (qe::Ref* object : *worn->getParts()) {
            auto* part = qe::as<AvatarItemParts>(object);
            if (!part) continue;
            skeleton_->unsetAttachmentByName(part->getSlotName());
            if (worn->gethasColor()) eraseColouredSprite(part->getAttachmentName());
        }
    }
    avatarItemDict_->removeObjectForKey(long(category));
    worn->release();
}

void FemaleAvatar::removeAllAvatarItem() {
    // The loop walks the category table, not the worn items, so removing entries does not disturb
    // the container being iterated. The slots are cleared afterwards even when no categories could
    // be loaded.
    if (qe::Dictionary* categories = DBManager::shareInstance()->loadCategory()) {
        for (const auto& element : *categories) removeAvatarItem(int(element.intKey));
    }
    clearAllAttachment();
}

// The colour is set before the item is added again, because adding takes a copy and that copy must
// carry it. Adding also drops the dictionary's reference to this item, hence the retain around the
// whole exchange.
void FemaleAvatar::modifyItemColor(int category, const qe::Color3B& colour) {
    AvatarItem* worn = wornItem(category);
    if (!worn) return;
    worn->retain();
    worn->setCurrentColor(colour);
    detachAvatarItem(worn);
    addAvatarItem(worn);
    worn->release();
}

// The state names the pose just started, except that 0 follows pose_3-copy, so the cycle runs 0,
// 1, 2, 0. States 3, 4 and 5, left by the other animations, lead back to pose_1. Each step
// schedules the next; an unknown state ends the loop.
void FemaleAvatar::loopIdleAnimation() {
    switch (animationState_) {
        case 0:
        case 3:
        case 4:
        case 5:
            playOnce("pose_1");
            animationState_ = 1;
            break;
        case 1:
            playOnce("pose_2-copy");
            animationState_ = 2;
            break;
        case 2:
            playOnce("pose_3-copy");
            animationState_ = 0;
            break;
        default: return;
    }
    scheduleIdleStep(kIdleStepSeconds, [this] { loopIdleAnimation(); });
}

void FemaleAvatar::luckyDrawAnimation() {
    animationState_ = 3;
    playOnce("lucky_draw");
}

void FemaleAvatar::flirtAnimation() {
    // A repeated call while the flirt is still playing is ignored, so it does not start over; once
    // it has completed, it can be played again.
    if (animationState_ == 4 && skeleton_ && !skeleton_->isAnimationComplete()) return;
    animationState_ = 4;
    playOnce("flirt");
}

void FemaleAvatar::flirtFinishAnimation() {
    animationState_ = 5;
    playOnce("flirt_finish");
}
