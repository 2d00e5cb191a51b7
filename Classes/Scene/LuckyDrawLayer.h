#pragma once
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace qe {
class Sprite;
class MenuItemFont;
}  // namespace qe

// One reel of the lucky draw: a window one picture wide over a row of pictures. While it spins
// the row slides left a picture at a time, and every time the third picture comes into view the
// row is rotated under the window so the loop never ends. Pressing "Scroll" again lets it turn
// nine more times before it rests.
class LuckyDrawLayer : public qe::Layer, public qe::ScrollViewDelegate {
public:
    // Turns a reel still makes after a stop is asked for.
    static constexpr int kStopTurns = 9;

    static LuckyDrawLayer* createWithImage(const std::vector<std::string>& imageNames);
    ~LuckyDrawLayer() override;

    virtual bool initWithArray(const std::vector<std::string>& imageNames);
    void scrollViewDidScroll(qe::ScrollView*) override {}
    void scrollViewDidZoom(qe::ScrollView*) override {}
    virtual float getRotateSpeed() const { return rotateSpeed_; }
    virtual void setRotateSpeed(float seconds) { rotateSpeed_ = seconds; }

    void scrollPressed();
    void update(float dt) override;

    bool isSpinning() const { return spinning_; }
    bool isStartAllowed() const { return startAllowed_; }
    int getStopCountdown() const { return stopCountdown_; }
    qe::ScrollView* getReelWindow() const { return reelWindow_; }
    const std::vector<qe::Sprite*>& getPictures() const { return pictures_; }
    // The picture resting in the window: the second of the row once the reel has been started.
    qe::Sprite* getPictureInView() const;
    qe::MenuItemFont* getScrollButton() const { return scrollButton_; }
    std::string getDescription() const override { return "LuckyDrawLayer"; }

private:
    LuckyDrawLayer() = default;
    void turnOnePicture();
    void rotatePictures();

    qe::ScrollView* reelWindow_ = nullptr;  // a child
    std::vector<qe::Sprite*> pictures_;     // retained, in left-to-right order
    qe::MenuItemFont* scrollButton_ = nullptr;
    bool spinning_ = false;
    bool startAllowed_ = true;
    int stopCountdown_ = 0;
    float rotateSpeed_ = 0.2f;
    bool turning_ = false;  // a one-picture slide is under way, towards turnTargetX_
    float turnTargetX_ = 0;
};
