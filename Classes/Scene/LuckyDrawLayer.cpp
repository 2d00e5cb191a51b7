/*
 * Builds one reel as a scroll view over a strip of pictures and runs it as a small state machine.
 * A button press only changes the flags and starts the first slide; after that update() looks at
 * the strip's offset each frame, starts the next slide when one has landed, and recycles the
 * pictures. The offset is the shared state: 0 before the first start, then one or two picture
 * widths to the left. Those places are compared exactly, so the pictures need equal widths and
 * nothing else may move the strip.
 */
#include "Classes/Scene/LuckyDrawLayer.h"

#include <algorithm>

#include "Classes/Scene/MinigameButton.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Sprite.h"

namespace {
// "Scroll" stands to the right of its reel.
const qe::Vec2 kScrollButtonOffset(100, 0);
}  // namespace

LuckyDrawLayer* LuckyDrawLayer::createWithImage(const std::vector<std::string>& imageNames) {
    auto* reel = new LuckyDrawLayer();
    if (!reel->initWithArray(imageNames)) {
        reel->release();
        return nullptr;
    }
    reel->autorelease();
    return reel;
}

// Balances the retain each picture got in initWithArray; this also covers an init that failed
// after the pictures were made.
LuckyDrawLayer::~LuckyDrawLayer() {
    for (qe::Sprite* picture : pictures_) picture->release();
}

bool LuckyDrawLayer::initWithArray(const std::vector<std::string>& imageNames) {
    // The rotation moves three pictures; fewer cannot loop.
    if (!qe::Layer::init() || imageNames.size() < 3) return false;
    qe::Node* container = qe::Node::create();
    container->setAnchorPoint(qe::Vec2(0, 0));
    container->setPosition(qe::Vec2(0, 0));

    float x = 0;
    // Ends up as the size of the last picture, which then serves as the window size and as the
    // length of one turn.
    qe::Size pictureSize;
    for (const std::string& name : imageNames) {
        qe::Sprite* picture = SpriteHelper::create(name);
        picture->setAnchorPoint(qe::Vec2(0, 0));
        picture->setPosition(qe::Vec2(x, 0));
        picture->retain();
        pictures_.push_back(picture);
        container->addChild(picture);
        pictureSize = picture->getContentSize();
        x += pictureSize.width;
    }
    // With a zero width, one and two pictures to the left would be the same offset and update()
    // could not tell them apart.
    if (pictureSize.width <= 0) return false;

    reelWindow_ = qe::ScrollView::create(pictureSize, container);
    reelWindow_->setContentSize(qe::Size(x, pictureSize.height));
    reelWindow_->setClippingToBounds(true);
    reelWindow_->setDelegate(this);
    // Moving the window back by half its size centres the reel on the layer's origin, so the scene
    // can place a reel by its centre.
    reelWindow_->setPosition(qe::Vec2(-pictureSize.width / 2, -pictureSize.height / 2));
    // A drag by the player would leave the strip between the offsets that update() waits for.
    reelWindow_->setTouchEnabled(false);
    addChild(reelWindow_);
    scheduleUpdate();

    scrollButton_ =
        MinigameButton::add(this, "luckydraw_scroll_text", kScrollButtonOffset, [this] { scrollPressed(); });
    spinning_ = false;
    startAllowed_ = true;
    stopCountdown_ = 0;
    rotateSpeed_ = 0.2f;
    return true;
}

qe::Sprite* LuckyDrawLayer::getPictureInView() const {
    // The offset is negative as the strip moves left, so its opposite is the strip coordinate at
    // the window's left edge. In the middle of a slide no picture stands exactly there and the
    // result is null.
    const float left = -reelWindow_->getContentOffset().x;
    for (qe::Sprite* picture : pictures_)
        if (picture->getPosition().x == left) return picture;
    return nullptr;
}

// Neither flag alone gives the state: at rest only startAllowed_ is set, while running only
// spinning_ is set, and while slowing to a stop both are. In that last state neither branch
// applies, so a third press is ignored until the reel rests.
void LuckyDrawLayer::scrollPressed() {
    if (!spinning_ && startAllowed_) {
        turnOnePicture();
        spinning_ = true;
        startAllowed_ = false;
    } else if (spinning_ && !startAllowed_) {
        startAllowed_ = true;
        stopCountdown_ = kStopTurns;
    }
}

void LuckyDrawLayer::turnOnePicture() {
    // The target is remembered so that update() can recognise the landing; with a width of 100, a
    // slide from -100 aims at -200.
    turnTargetX_ = reelWindow_->getContentOffset().x - reelWindow_->getViewSize().width;
    turning_ = true;
    reelWindow_->setContentOffsetInDuration(qe::Vec2(turnTargetX_, 0), rotateSpeed_);
}

// The first picture moves to the third place and the other two one place left, so the picture
// in view keeps its place on screen when the offset jumps back by one picture.
void LuckyDrawLayer::rotatePictures() {
    // With pictures A, B, C at 0, w and 2w, A goes to 2w, C to w and B to 0. The vector is then
    // turned to B, C, A so that its order again matches the positions.
    const qe::Vec2 first = pictures_[0]->getPosition();
    pictures_[0]->setPosition(pictures_[2]->getPosition());
    pictures_[2]->setPosition(pictures_[1]->getPosition());
    pictures_[1]->setPosition(first);
    std::rotate(pictures_.begin(), pictures_.begin() + 1, pictures_.end());
}

void LuckyDrawLayer::update(float) {
    const float w = reelWindow_->getViewSize().width;
    const qe::Vec2 offset = reelWindow_->getContentOffset();
    // A turn just started has not moved yet: starting another would run two slides at once.
    if (turning_ && offset.x == turnTargetX_) turning_ = false;
    if (turning_) return;
    // Reached in motion only after the very first slide, from 0 to -w; every later slide starts
    // here and ends at -2w. A resting reel also sits here, with spinning_ off.
    if (offset.x == -w) {
        if (spinning_) turnOnePicture();
    } else if (offset.x == -2 * w) {
        // The pictures and the offset must change in the same call: either one alone would put a
        // different picture in the window.
        rotatePictures();
        reelWindow_->setContentOffset(qe::Vec2(-w, offset.y), false);
        // While a stop is pending, each landing here uses up one turn. A count of 9 falls to 1
        // over eight landings, and the ninth clears spinning_ before the check below, so no
        // further slide starts.
        if (startAllowed_) {
            if (stopCountdown_ == 1) spinning_ = false;
            --stopCountdown_;
        }
        if (spinning_) turnOnePicture();
    }
}
