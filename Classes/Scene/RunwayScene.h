#pragma once
#include <array>

#include "engine/scene/Layer.h"

namespace qe {
class Menu;
class MenuItemFont;
class Node;
class Scene;
class Sprite;
}  // namespace qe
class ScissorNode;

// The runway game: a shuffled order of eight camera numbers is shown until "start"; then a REC
// marker crosses the recording bar eight times, and during each crossing of the target zone the
// player presses the camera that stood at that place of the order. Each answer shows in the score
// bar with a tick or a cross; after the eighth pass a new order is laid out. Nothing is saved.
class RunwayScene : public qe::Layer {
public:
    static constexpr int kPassCount = 8;
    static constexpr int kCameraCount = 4;
    static constexpr float kPassSeconds = 3;
    static constexpr int kRecZoneTag = 0;
    static constexpr int kRecIconTag = 1;

    static qe::Scene* scene();
    static RunwayScene* create();
    bool init() override;

    void setupGame();
    void startPressed();
    void startMoveIcon();
    void recIconMoveEnd(qe::Node* icon);
    bool isRecIconInArea() const;
    void cam1Pressed() { cameraPressed(1); }
    void cam2Pressed() { cameraPressed(2); }
    void cam3Pressed() { cameraPressed(3); }
    void cam4Pressed() { cameraPressed(4); }
    void setCameraIcon(int slot, int camera, bool correct);
    void exitPressed();
    void keyBackClicked() override { exitPressed(); }

    const std::array<int, kPassCount>& getCameraOrder() const { return cameraOrder_; }
    bool isAnswered(int pass) const { return pass >= 0 && pass < kPassCount && answered_[pass]; }
    int getPassIndex() const { return passIndex_; }
    qe::Sprite* getScoreBar() const { return scoreBar_; }
    qe::Sprite* getOrderBar() const { return orderBar_; }
    qe::Sprite* getRecBar() const { return recBar_; }
    qe::Menu* getStartMenu() const { return startMenu_; }
    std::string getDescription() const override { return "RunwayScene"; }

private:
    RunwayScene() = default;
    void cameraPressed(int camera);

    qe::Sprite* scoreBar_ = nullptr;  // children, all of them
    qe::Sprite* orderBar_ = nullptr;
    qe::Sprite* recBar_ = nullptr;
    qe::Menu* startMenu_ = nullptr;
    std::array<int, kPassCount> cameraOrder_ = {1, 1, 2, 2, 3, 3, 4, 4};
    std::array<bool, kPassCount> answered_ = {};
    int passIndex_ = 0;
};
