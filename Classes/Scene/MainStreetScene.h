#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace qe {
class LabelTTF;
class MenuItem;
class Scene;
}  // namespace qe
class CustomScrollView;
class FemaleAvatar;

// The town's hub: a long street scrolling sideways, with doors to the home, the two shops, the
// cash machine, the gacha, the job centre and the club; the avatar stands in front of it and a
// bubble advertises the welcome double bonus while it lasts.
class MainStreetScene : public qe::Layer, public qe::ScrollViewDelegate {
public:
    static constexpr int kStreetImageCount = 8;
    static constexpr int kClubConfirmTag = 20;
    static constexpr int kDoorCount = 7;

    static qe::Scene* scene();
    static MainStreetScene* create();
    // Starts decoding the street's large pictures on the texture cache's worker thread, so that a
    // hold before the street (the splash's) covers their inflate and the build finds them ready.
    static void prefetchPictures();
    ~MainStreetScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void homeScene(qe::Ref* sender);
    void shop1Scene(qe::Ref* sender);
    void shop2Scene(qe::Ref* sender);
    void atmPopup(qe::Ref* sender);
    void gachaScene(qe::Ref* sender);
    void jobScene(qe::Ref* sender);
    void clubScene(qe::Ref* sender);
    void doubleRewardPopup(qe::Ref* sender);
    // Screens the shipped street has no door for: they replace the street at once, without the
    // curtain. Their signs stand on the pavement only while all screens are switched on.
    void cardGameScene(qe::Ref* sender);
    void luckydrawScene(qe::Ref* sender);
    void closetScene(qe::Ref* sender);
    void runwayScene(qe::Ref* sender);

    void tessaraCallBack_productPurchaseDidComplete(qe::Ref* object);
    void tessaraCallBack_bannerAdDidLoad(qe::Ref* object);
    void tessaraCallBack_bannerAdDidFail(qe::Ref* object);

    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}

    // The street's offset kept between visits within a run.
    static const qe::Vec2& getSavedStreetPosition();
    static void setSavedStreetPosition(const qe::Vec2& position);

    CustomScrollView* getStreetView() const { return streetView_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    qe::MenuItem* getDoubleBonusItem() const { return doubleBonusItem_; }
    qe::LabelTTF* getDoubleBonusTimeLabel() const { return doubleBonusTimeLabel_; }
    // The door items in street order: home, shop 1, shop 2, cash machine, gacha, job centre, club.
    qe::MenuItem* getDoor(int index) const;
    // The signs of the screens without a door, in street order; empty unless all screens are on.
    const std::vector<qe::MenuItem*>& getScreenEntries() const { return screenEntries_; }
    std::string getDescription() const override { return "MainStreetScene"; }

private:
    MainStreetScene() = default;
    void buildStreet();
    void buildDoorsAndBubble();
    void addScreenEntries(qe::Node* menu);
    void saveStreetPosition();
    void showCountdown(int seconds);

    CustomScrollView* streetView_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;
    qe::MenuItem* doubleBonusItem_ = nullptr;
    qe::LabelTTF* doubleBonusTimeLabel_ = nullptr;
    qe::MenuItem* doors_[kDoorCount] = {};
    std::vector<qe::MenuItem*> screenEntries_;  // children of the doors' menu
};
