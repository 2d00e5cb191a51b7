#pragma once
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace qe {
class Array;
class Scene;
class Sprite;
}  // namespace qe
class CustomScrollView;
class FemaleAvatar;
class GachaMachine;
class Item;
class TopStatusBar;

// The fashion fortune: a slot machine that takes 100 gems a pull of its handle and gives one prize
// of its contents. The prize is drawn, paid and saved, with the gems taken, in one write of the
// profile before anything moves; the reel, the lamps, the lever and the sounds only show it, so a
// game closed or killed in the middle of a spin has either not spun or already paid.
class GachaScene : public qe::Layer, public qe::ScrollViewDelegate {
public:
    enum SpinState { SPIN_IDLE = 0, SPIN_SPINNING = 1, SPIN_STOPPING = 2 };
    // The reel stops after this many steps of one icon each, slowing down from the thirteenth.
    static constexpr int kStepCount = 16;
    static constexpr int kSlowStep = 13;
    static constexpr float kFastStepSeconds = 0.2f;
    static constexpr float kSlowStepSeconds = 0.6f;
    // Tag of the lamps' blinking action.
    static constexpr int kLightActionTag = 10;

    // The machine of gacha id 0, in a loading-wrapped scene.
    static qe::Scene* scene();
    static GachaScene* create();
    // A machine of the given DBGachaItem rows.
    static GachaScene* createWithGachaItems(qe::Array* rows);
    ~GachaScene() override;
    bool initWithGachaItems(qe::Array* rows);
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void initGachaItem();
    void handlePressed(qe::Ref* sender);
    void reorderIconArray();
    void repeatStarLight();
    void scrollViewDidStopScroll(qe::Ref* object);
    void handleAnimationMiddle();
    void handleAnimationEnd();
    void exitPressed(qe::Ref* sender);
    void popupDidDisappear(qe::Ref*) {}
    void drawAnimationSlowDown() {}
    void drawAnimationEnd() {}

    // The reel position (index into the icons as they stood when the spin began) that shows in
    // the window after `steps` steps of a reel of `iconCount` icons, each wrap at the top moving
    // the last icon to the front.
    static int reelStopPosition(int iconCount, int steps);

    GachaMachine* getMachine() const { return machine_.get(); }
    CustomScrollView* getReelView() const { return reelView_; }
    qe::Array* getReelIcons() const { return reelIcons_; }
    // The icon the window shows now.
    qe::Node* getShownIcon() const;
    int getSpinState() const { return spinState_; }
    int getStepCount() const { return stepCount_; }
    float getStepDuration() const { return stepDuration_; }
    float getLightDelay() const { return lightDelay_; }
    int getPrizeIndex() const { return prizeIndex_; }
    Item* getPrize() const { return prize_; }
    qe::Sprite* getHandle() const { return handle_; }
    TopStatusBar* getTopBar() const { return topBar_; }
    FemaleAvatar* getAvatar() const { return avatar_; }
    std::string getDescription() const override { return "GachaScene"; }

private:
    GachaScene();
    void buildMachine(qe::Node* background);
    // Takes the price and pays the prize in memory and saves both in one write; on a failed save
    // everything is put back as it was and false is answered.
    bool payForPrize(Item* prize);
    void startShow();
    void stopReel();
    void stepReelTo(int position);
    void stackIcons();
    void showMessage(const char* key);
    float windowHeight() const;

    std::unique_ptr<GachaMachine> machine_;
    CustomScrollView* reelView_ = nullptr;  // a child of the background
    qe::Array* reelIcons_ = nullptr;
    qe::Array* leftLights_ = nullptr;
    qe::Array* rightLights_ = nullptr;
    qe::Sprite* handle_ = nullptr;
    qe::Sprite* titleLit_ = nullptr;
    qe::Sprite* glow_ = nullptr;
    TopStatusBar* topBar_ = nullptr;
    FemaleAvatar* avatar_ = nullptr;  // retained
    Item* prize_ = nullptr;           // retained from the draw until the next
    int prizeIndex_ = 0;
    int stepCount_ = 0;
    float stepDuration_ = kFastStepSeconds;
    int spinState_ = SPIN_IDLE;
    int leftLightIndex_ = 0;
    int rightLightIndex_ = 0;
    float lightDelay_ = 1.0f;
};
