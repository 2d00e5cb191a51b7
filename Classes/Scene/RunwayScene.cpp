/*
 * Runs a timed matching game that alternates between two states of one layer: setupGame shows a
 * shuffled order with the start menu, and startPressed swaps both for the recording bar. From then
 * on the marker's move action drives the game, as each finished crossing calls recIconMoveEnd,
 * which starts the next pass or lays out a new round. Camera presses arrive in between and are
 * judged against passIndex_, which indexes the order, the answers and the score slots alike. The
 * score bar, order bar, start menu and recording bar must exist before setupGame runs, because it
 * uses all four.
 */
#include "Classes/Scene/RunwayScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "Classes/CustomNodes/ScissorNode.h"
#include "Classes/Scene/ClockSeededRandom.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/MinigameButton.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "extensions/TouchesMenu/TouchesMenu.h"

namespace {
const char* const kPictures = "minigame/runway/";
// Where the answers of the eight passes go in the score bar.
const qe::Vec2 kSlotPositions[RunwayScene::kPassCount] = {{32, 36},  {70, 36},  {106, 36}, {141, 36},
                                                          {177, 36}, {214, 36}, {250, 36}, {287, 36}};
constexpr float kScoreBarFromTop = 31;
// The cameras around the catwalk, from the lower left of the 320 x 480 layout.
const qe::Vec2 kCameraPositions[RunwayScene::kCameraCount] = {{54, 363}, {268, 336}, {69, 30}, {253, 43}};
const qe::Vec2 kOrderBarPosition(160, 219);
constexpr float kOrderChipStep = 37;
constexpr float kOrderChipY = 45;
// From the first chip's centre to the last one's: seven steps of 37 points.
constexpr float kOrderRowWidth = 259;
const qe::Vec2 kRecBarPosition(161, 208);
const qe::Vec2 kRecZonePosition(41, 10);
const qe::Vec2 kRecIconStart(152, 10);
// The end lies left of the bar's edge, so the marker leaves it completely. The way from x 152 to
// -12 is 164 points in 3 seconds, about 55 points a second.
const qe::Vec2 kRecIconEnd(-12, 10);
const qe::Vec2 kStartOffset(0, -100);
const qe::Vec2 kBackOffset(120, 0);
const qe::Vec2 kTickPosition(24, 2);

std::string picture(const std::string& name) { return kPictures + name; }

// Steps back from the anchor point to the lower left corner; scale and rotation are not
// considered. A 20 x 10 node at (41, 10) with a centred anchor gives the corner (31, 5). Two boxes
// can be compared only if their nodes share a parent.
qe::Rect boxInParent(qe::Node* node) {
    const qe::Size size = node->getContentSize();
    const qe::Vec2 corner =
        node->getPosition() - qe::Vec2(size.width * node->getAnchorPoint().x, size.height * node->getAnchorPoint().y);
    return qe::Rect(corner.x, corner.y, size.width, size.height);
}
}  // namespace

qe::Scene* RunwayScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    if (RunwayScene* layer = create()) scene->addChild(layer);
    return scene;
}

RunwayScene* RunwayScene::create() {
    auto* layer = new RunwayScene();
    // A failed init gives up the only reference, which deletes the layer. A finished layer is
    // autoreleased, so the caller has to add it to a parent to keep it.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RunwayScene::init() {
    if (!qe::Layer::init()) return false;
    // The cameras, the order bar and the recording bar are placed from the layout's corner and so
    // keep their distances to one another; the score bar instead follows the top of the visible
    // area.
    const qe::Vec2 layoutOrigin = ScreenPosition::minimumBottomLeft();
    const qe::Vec2 visibleOrigin = ScreenPosition::visibleBottomLeft();
    const qe::Size visible = qe::Director::getInstance()->getVisibleSize();

    qe::Sprite* background = SpriteHelper::create(picture("bg.png"));
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background, 0);

    scoreBar_ = SpriteHelper::create(picture("sorce_bar.png"));
    scoreBar_->setPosition(visibleOrigin + qe::Vec2(visible.width / 2, visible.height - kScoreBarFromTop));
    addChild(scoreBar_, 1);
    for (int slot = 0; slot < kPassCount; ++slot) {
        qe::Sprite* empty = SpriteHelper::create(picture("cam_icon_b_0.png"));
        empty->setPosition(kSlotPositions[slot]);
        // The slot number is also the child's tag, by which setupGame and setCameraIcon find the
        // slot again.
        scoreBar_->addChild(empty, 0, slot);
    }

    std::vector<qe::MenuItem*> cameras;
    // The table's order ties the three numberings together: index 0 has position 0, the pictures
    // of camera_1 and the handler that reports camera 1.
    void (RunwayScene::*const pressed[kCameraCount])() = {&RunwayScene::cam1Pressed, &RunwayScene::cam2Pressed,
                                                          &RunwayScene::cam3Pressed, &RunwayScene::cam4Pressed};
    for (int i = 0; i < kCameraCount; ++i) {
        const std::string n = std::to_string(i + 1);
        auto* camera = qe::MenuItemSprite::create(SpriteHelper::create(picture("camera_" + n + ".png")),
                                                  SpriteHelper::create(picture("camera_" + n + "_01.png")),
                                                  [this, action = pressed[i]](qe::Ref*) { (this->*action)(); });
        camera->setPosition(layoutOrigin + kCameraPositions[i]);
        cameras.push_back(camera);
    }
    qe::Menu* cameraMenu = qe::Menu::createWithItems(cameras);
    // With the menu at the origin, the positions of its items are positions in the layer.
    cameraMenu->setPosition(qe::Vec2(0, 0));
    addChild(cameraMenu, 1);

    orderBar_ = SpriteHelper::create(picture("order_of_cameras_bar.png"));
    orderBar_->setPosition(layoutOrigin + kOrderBarPosition);
    orderBar_->setVisible(false);
    addChild(orderBar_, 2);

    qe::MenuItemFont* start = MinigameButton::add(
        this, "runway_start_text", ScreenPosition::visibleCenter() + kStartOffset, [this] { startPressed(); },
        MinigameButton::kYellow, MinigameButton::kLargeFontSize);
    if (!start) return false;
    // The menu is kept rather than the item, because setupGame and startPressed show and hide it
    // as a whole.
    startMenu_ = static_cast<qe::Menu*>(start->getParent());
    startMenu_->setVisible(false);

    recBar_ = SpriteHelper::create(picture("rec_bar.png"));
    // The bar's lower left corner sits on the clip's, and the clip has the bar's size, so they
    // cover each other exactly. The place on the screen is set on the clip alone.
    recBar_->setAnchorPoint(qe::Vec2(0, 0));
    recBar_->setPosition(qe::Vec2(0, 0));
    recBar_->setVisible(false);
    qe::Sprite* zone = SpriteHelper::create(picture("rec.png"));
    zone->setPosition(kRecZonePosition);
    recBar_->addChild(zone, 0, kRecZoneTag);
    qe::Sprite* icon = SpriteHelper::create(picture("rec_icon.png"));
    icon->setPosition(kRecIconStart);
    recBar_->addChild(icon, 1, kRecIconTag);
    // The marker enters and leaves the bar at its ends: the clip hides it beyond them.
    ScissorNode* clip = ScissorNode::create();
    clip->setContentSize(recBar_->getContentSize());
    clip->setAnchorPoint(qe::Vec2(0.5f, 0.5f));
    clip->setPosition(layoutOrigin + kRecBarPosition);
    clip->addChild(recBar_);
    addChild(clip, 2);

    // Each camera stands in the order twice. Shuffling only moves the entries, so this holds in
    // every later round too.
    cameraOrder_ = {1, 1, 2, 2, 3, 3, 4, 4};
    passIndex_ = 0;
    setupGame();

    MinigameButton::add(this, "minigame_back_text", ScreenPosition::visibleCenter() + kBackOffset,
                        [this] { exitPressed(); });
    setKeypadEnabled(true);
    return true;
}

// Serves both the first round, from init, and each later one, from the end of the last pass. It
// leaves the recording bar hidden, so camera presses have no effect until start is pressed.
void RunwayScene::setupGame() {
    answered_.fill(false);
    for (int slot = 0; slot < kPassCount; ++slot)
        if (qe::Node* node = scoreBar_->getChildByTag(slot)) node->removeAllChildren();

    orderBar_->setVisible(true);
    orderBar_->removeAllChildren();
    ClockSeededRandom::seedFromClock();
    std::vector<int> order(cameraOrder_.begin(), cameraOrder_.end());
    ClockSeededRandom::shuffle(order);
    std::copy(order.begin(), order.end(), cameraOrder_.begin());
    // Halves the width left beside the row and rounds down to a whole point. A visible width of
    // 320 leaves 61, so the first chip is at 30 and the eighth at 30 + 7 * 37 = 289.
    const float firstX = std::floor((qe::Director::getInstance()->getVisibleSize().width - kOrderRowWidth) / 2);
    for (int b = 0; b < kPassCount; ++b) {
        qe::Sprite* chip = SpriteHelper::create(picture(qe::stringWithFormat("cam_icon_%d.png", cameraOrder_[b])));
        chip->setPosition(qe::Vec2(firstX + kOrderChipStep * b, kOrderChipY));
        orderBar_->addChild(chip);
    }
    startMenu_->setVisible(true);
    recBar_->setVisible(false);
    passIndex_ = 0;
}

void RunwayScene::startPressed() {
    orderBar_->setVisible(false);
    startMenu_->setVisible(false);
    // Showing the bar also opens the game to answers, since cameraPressed takes a visible bar as
    // the sign of a running pass.
    recBar_->setVisible(true);
    startMoveIcon();
}

// Every pass begins here: the marker jumps back to its start, crosses in kPassSeconds, and the
// call at the end of the sequence decides what follows.
void RunwayScene::startMoveIcon() {
    qe::Node* icon = recBar_->getChildByTag(kRecIconTag);
    icon->setPosition(kRecIconStart);
    icon->runAction(qe::Sequence::create(qe::MoveTo::create(kPassSeconds, kRecIconEnd),
                                         qe::CallFunc::create([this, icon] { recIconMoveEnd(icon); })));
}

void RunwayScene::recIconMoveEnd(qe::Node*) {
    // With eight passes the limit is 6: after passes 0 to 6 the index moves on, and after pass 7 a
    // new round is set up. Time alone decides this, so a pass without an answer just leaves its
    // slot empty.
    if (passIndex_ > kPassCount - 2) {
        setupGame();
        return;
    }
    ++passIndex_;
    startMoveIcon();
}

// Marker and zone are both children of recBar_, so their boxes share one coordinate system. The
// whole boxes are tested, so a press counts before the marker's centre has reached the zone.
bool RunwayScene::isRecIconInArea() const {
    return boxInParent(recBar_->getChildByTag(kRecIconTag))
        .intersectsRect(boxInParent(recBar_->getChildByTag(kRecZoneTag)));
}

void RunwayScene::cameraPressed(int camera) {
    // Only while the marker crosses the zone during a pass, and once a pass.
    if (!recBar_->isVisible() || !isRecIconInArea() || answered_[passIndex_]) return;
    // The slot shows the camera that was pressed, not the one expected. If pass 2 expects camera 4
    // and camera 3 is pressed, slot 2 gets the picture of camera 3 with the mark for a wrong
    // answer.
    setCameraIcon(passIndex_, camera, cameraOrder_[passIndex_] == camera);
    // A wrong press uses up the pass as well; there is no second try during the same crossing.
    answered_[passIndex_] = true;
}

void RunwayScene::setCameraIcon(int slot, int camera, bool correct) {
    qe::Node* holder = scoreBar_->getChildByTag(slot);
    if (!holder) return;
    holder->removeAllChildren();
    qe::Sprite* answer = SpriteHelper::create(picture(qe::stringWithFormat("cam_icon_b_%d.png", camera)));
    answer->setAnchorPoint(qe::Vec2(0, 0));
    answer->setPosition(qe::Vec2(0, 0));
    holder->addChild(answer);
    qe::Sprite* tick = SpriteHelper::create(picture(correct ? "tick_00.png" : "tick_01.png"));
    tick->setPosition(kTickPosition);
    // The mark hangs on the answer picture, so removing the slot's children takes both away
    // together.
    answer->addChild(tick);
}

// Reached from the on-screen back button and, through keyBackClicked, from the device's back key.
void RunwayScene::exitPressed() { qe::Director::getInstance()->replaceScene(MainStreetScene::scene()); }
