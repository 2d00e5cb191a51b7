#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class LabelAtlas;
class MenuItemSprite;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace qe
class BoyfriendObject;
class DBBfTier;
class FemaleAvatar;
class MaleAvatar;

// One club floor: the girl faces a boyfriend of the floor's tier and raises his love with cheers
// (coins) and flirts (gems). At 100 % she may invite him home, where he becomes the profile's
// current boyfriend. His love stays with his boyfriend object, so he keeps it for the next visit.
class ClubScene : public qe::Layer {
public:
    // The tag of the invitation; the player's answer arrives when it has disappeared.
    static constexpr int kInviteConfirmTag = 17;
    static constexpr int kCheersTag = 1;
    static constexpr int kFlirtTag = 2;

    // The floor inside a plain scene: the director shows it without a loading scene.
    static qe::Scene* sceneWithFloorID(int floorID);
    static ClubScene* create();
    ~ClubScene() override;
    bool init() override;
    bool initWithFloorID(int floorID);
    void onEnterTransitionDidFinish() override;

    // The catalogue tier of a floor, or null when the catalogue has none.
    static DBBfTier* tierForFloor(int floorID);
    // The boyfriend met on a floor: one of its tier not yet at full love, else any of its tier,
    // chosen with the C random source; null when the tier has no boyfriend.
    static BoyfriendObject* pickBoyfriend(int floorID);

    // Cheers and flirt.
    void buttonCallBack(qe::Ref* sender);
    // At full love: the paid buttons go and the invitation opens; answers whether it did.
    bool checkFlirtSuccess();
    void loopIdleAnimation();
    void exitPressed(qe::Ref* sender);
    void popupDidDisappear(qe::Ref* object);

    int getFloorID() const { return floorID_; }
    BoyfriendObject* getBoyfriend() const { return boyfriend_; }
    qe::MenuItemSprite* getCheersButton() const { return cheersButton_; }
    qe::MenuItemSprite* getFlirtButton() const { return flirtButton_; }
    qe::ProgressTimer* getLoveTimer() const { return loveTimer_; }
    qe::LabelAtlas* getLoveLabel() const { return loveLabel_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    MaleAvatar* getBfAvatar() const { return bfAvatar_; }
    std::string getDescription() const override { return "ClubScene"; }

private:
    ClubScene() = default;
    qe::MenuItemSprite* createPaidButton(const char* picture, const char* currencyIcon, int price, int hearts, int tag);
    // Takes the price and adds the love when the player has the money; answers whether she had.
    bool payForLove(bool withGems);
    void showLove();
    void reportFlirtDetail(const char* stage);

    int floorID_ = 0;
    BoyfriendObject* boyfriend_ = nullptr;  // retained
    qe::MenuItemSprite* cheersButton_ = nullptr;
    qe::MenuItemSprite* flirtButton_ = nullptr;
    qe::Sprite* loveBar_ = nullptr;
    qe::ProgressTimer* loveTimer_ = nullptr;
    qe::LabelAtlas* loveLabel_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;
    MaleAvatar* bfAvatar_ = nullptr;
};
