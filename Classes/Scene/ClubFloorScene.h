#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class LabelTTF;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace qe

// The club's floor chooser: four floor buttons beside a preview of the chosen floor, and the
// enter button. Floors 1 and 2 are open from their tier's level (the preview darkens and shows
// the level needed below it); floors 3 and 4 are still to come and cannot be entered.
class ClubFloorScene : public qe::Layer {
public:
    static constexpr int kFloorCount = 4;
    // Floors above this one are not built yet.
    static constexpr int kLastOpenFloor = 2;

    // The chooser inside a loading-scene helper, as the scene director shows it.
    static qe::Scene* scene();
    static ClubFloorScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Every button of the chooser: a floor, the enter button or the back button.
    void buttonCallBack(qe::Ref* sender);
    // Darkens the preview and shows the level needed when the player is below the chosen
    // floor's level; shows it plain otherwise.
    void checkLevelLock();

    // Whether the player may enter that floor now: an open floor whose level is reached.
    static bool canEnterFloor(int floor);

    int getSelectedFloor() const { return selectedFloor_; }
    qe::MenuItem* getFloorButton(int floor) const;
    qe::MenuItem* getEnterButton() const { return enterButton_; }
    qe::Sprite* getPreview() const { return preview_; }
    qe::Sprite* getLockIcon() const { return lockIcon_; }
    qe::LabelTTF* getLevelLabel() const { return levelLabel_; }
    std::string getDescription() const override { return "ClubFloorScene"; }

private:
    ClubFloorScene() = default;
    void addFloorButton(qe::Menu* menu, int floor);
    // Puts that picture in the preview frame, in its plain colours.
    void showPreview(const std::string& image);

    qe::MenuItem* floorButtons_[kFloorCount] = {};
    qe::MenuItem* enterButton_ = nullptr;
    qe::MenuItem* backButton_ = nullptr;
    qe::Node* background_ = nullptr;
    qe::Sprite* preview_ = nullptr;
    qe::Sprite* lockIcon_ = nullptr;
    qe::LabelTTF* levelLabel_ = nullptr;
    int selectedFloor_ = 1;
};
