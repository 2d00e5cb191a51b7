#pragma once
#include <string>

#include "Classes/Avatar.h"
#include "engine/base/Types.h"

namespace qe {
class Dictionary;
}  // namespace qe

class AvatarItem;
class ColorSkeleton;

// The player's girl: a coloured skeleton dressed with one item per category, each part recoloured
// with the item's current colour. Tops (9) and bottoms (10) exclude a one-piece (11) and the
// other way round, and a girl never ends up with only half an outfit.
class FemaleAvatar : public Avatar {
public:
    enum { CATEGORY_TOP = 9, CATEGORY_BOTTOM = 10, CATEGORY_ONE_PIECE = 11 };

    // Autoreleased; its skeleton is null when the girl's skeleton files cannot be read.
    static FemaleAvatar* create();
    ~FemaleAvatar() override;

    virtual void clearAllAttachment();
    // Category id → the private copy of the item worn in it.
    virtual qe::Dictionary* getAvatarItemDict() const { return avatarItemDict_; }
    virtual void setAvatarItemDict(qe::Dictionary* dict);

    void addAvatarItem(AvatarItem* item);
    void attachAvatarItem(AvatarItem* item);
    void detachAvatarItem(AvatarItem* item);
    void removeAvatarItem(int category);
    void removeAllAvatarItem();
    void modifyItemColor(int category, const qe::Color3B& colour);
    bool isSlotCanColorize(const std::string& slotName) const;

    void loopIdleAnimation();
    void luckyDrawAnimation();
    void flirtAnimation();
    void flirtFinishAnimation();
    int getAnimationState() const { return animationState_; }

private:
    FemaleAvatar();
    ColorSkeleton* colorSkeleton() const;
    AvatarItem* wornItem(int category) const;
    void eraseColouredSprite(const std::string& attachmentName);

    qe::Dictionary* avatarItemDict_ = nullptr;
    int animationState_ = 0;
};
