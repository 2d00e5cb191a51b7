#pragma once
#include <cstdint>

#include "engine/scene/Sprite.h"

namespace qe {
class FrameAnimation;
}

// A memory card: frame 0 of its animation is the back, frame 1 its face. A turn squeezes the card
// to an edge, swaps the picture and opens it again; the card counts as turned from the moment the
// turn starts, and asks its parent to check the turned cards a second after it ends.
class CardSprite : public qe::Sprite {
public:
    static constexpr float kHalfTurnSeconds = 0.15f;
    static constexpr float kCheckDelaySeconds = 1.0f;

    static CardSprite* create();
    ~CardSprite() override;

    virtual bool getIsBingo() const { return isBingo_; }
    virtual void setIsBingo(bool bingo) { isBingo_ = bingo; }
    virtual bool getIsAnimating() const { return isAnimating_; }
    virtual void setIsAnimating(bool animating) { isAnimating_ = animating; }
    virtual bool getIsCoverOn() const { return isCoverOn_; }
    virtual void setIsCoverOn(bool coverOn) { isCoverOn_ = coverOn; }
    virtual int16_t getCardIndex() const { return cardIndex_; }
    virtual void setCardIndex(int16_t index) { cardIndex_ = index; }
    virtual qe::FrameAnimation* getSwitchAni() const { return switchAni_; }
    virtual void setSwitchAni(qe::FrameAnimation* animation);
    virtual int getCurrentFrame() const { return currentFrame_; }
    virtual void setCurrentFrame(int frame) { currentFrame_ = frame; }

    void rotateStart();
    void changeFrame();
    void rotateEnd();

    std::string getDescription() const override { return "CardSprite"; }

private:
    CardSprite() = default;

    bool isBingo_ = false;
    bool isAnimating_ = false;
    bool isCoverOn_ = true;
    int16_t cardIndex_ = -1;
    qe::FrameAnimation* switchAni_ = nullptr;  // retained
    int currentFrame_ = 0;
};
