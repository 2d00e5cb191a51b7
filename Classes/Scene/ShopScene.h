#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class Scene;
}
class ClosetLayer;
class FemaleAvatar;

// A clothes shop: its interior, the avatar, and the closet selling the shop's categories. Items
// chosen in the closet are tried on; changing category takes every try-on off again, so only
// bought items stay on the girl.
class ShopScene : public qe::Layer {
public:
    static qe::Scene* sceneWithShopID(int shopID);
    static ShopScene* createWithShopID(int shopID);
    ~ShopScene() override;
    bool initWithShopID(int shopID);
    void onEnterTransitionDidFinish() override;

    void exitPressed(qe::Ref* sender);
    void avatarItemSelected(qe::Ref* object);
    void categoryDressOff(qe::Ref* object);
    void categorySelected(qe::Ref* object);
    void zoomPressed(qe::Ref* object);
    void colorSelected(qe::Ref* object);

    // The interior picture of a shop; shops without one (0 and below) show the bar.
    static std::string backgroundForShop(int shopID);

    int getShopID() const { return shopID_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    ClosetLayer* getClosetLayer() const { return closetLayer_; }
    std::string getDescription() const override { return "ShopScene"; }

private:
    ShopScene() = default;
    void placeAvatar(const qe::Vec2& offsetFromCentre, float scale);

    int shopID_ = 0;
    FemaleAvatar* avatar_ = nullptr;
    ClosetLayer* closetLayer_ = nullptr;
};
