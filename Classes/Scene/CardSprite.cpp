/*
 * Turns a card by narrowing it, swapping its picture and widening it again, then asks the parent
 * game to check the result.
 */
#include "Classes/Scene/CardSprite.h"

#include "Classes/Scene/CardGameScene.h"
#include "engine/actions/Animate.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/SpriteFrame.h"

CardSprite* CardSprite::create() {
    auto* card = new CardSprite();
    if (!card->init()) {
        card->release();
        return nullptr;
    }
    card->autorelease();
    return card;
}

CardSprite::~CardSprite() { qe::releaseAndNull(switchAni_); }

void CardSprite::setSwitchAni(qe::FrameAnimation* animation) { qe::assignRetained(switchAni_, animation); }

void CardSprite::rotateStart() {
    if (isAnimating_) return;
    isAnimating_ = true;
    // rotateEnd() must run before the check, or checkCardResult() would find this card still
    // animating and leave a mismatch open. Under any other parent the check is skipped.
    auto* turn = qe::Sequence::create(
        qe::ScaleTo::create(kHalfTurnSeconds, 0.01f, 1), qe::CallFunc::create(this, &CardSprite::changeFrame),
        qe::ScaleTo::create(kHalfTurnSeconds, 1, 1), qe::CallFunc::create(this, &CardSprite::rotateEnd),
        qe::DelayTime::create(kCheckDelaySeconds), qe::CallFunc::create([this] {
            if (auto* game = dynamic_cast<CardGameScene*>(getParent())) game->checkCardResult();
        }));
    runAction(turn);
    // State switches at once, the picture only when changeFrame() runs at the narrowest point:
    // index 0 becomes 1 now, and frame 1 appears after the first half-turn.
    currentFrame_ = (currentFrame_ + 1) % 2;
    isCoverOn_ = !isCoverOn_;
}

void CardSprite::changeFrame() {
    if (!switchAni_) return;
    const auto& frames = switchAni_->getFrames();
    if (currentFrame_ >= 0 && currentFrame_ < static_cast<int>(frames.size())) setDisplayFrame(frames[currentFrame_]);
}

void CardSprite::rotateEnd() { isAnimating_ = false; }
