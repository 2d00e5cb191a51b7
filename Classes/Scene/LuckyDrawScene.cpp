/*
 * Assembles the slot screen from a background, three independent reels and a back button. The
 * reels share one picture list and differ only in height and pace, and the scene holds no game
 * state of its own. The button and the back key both end in exitPressed(), which replaces this
 * scene with a newly built street.
 */
#include "Classes/Scene/LuckyDrawScene.h"

#include "Classes/Scene/LuckyDrawLayer.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/MinigameButton.h"
#include "Classes/ScreenPosition.h"
#include "Classes/SpriteHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {
const char* const kBackground = "minigame/luckydraw/luckydraw_bg.png";
const qe::Vec2 kBackButtonOffset(-120, 0);

struct ReelPlace {
    qe::Vec2 offsetFromCentre;
    // Seconds for a slide of one picture, so a larger number means a slower reel. Nine closing
    // turns take about 1.8 s at 0.2, 2.7 s at 0.3 and 4.5 s at 0.5.
    float rotateSpeed;
};
// Top to bottom; each reel turns at its own pace, so they come to rest one after another.
const ReelPlace kReels[LuckyDrawScene::kReelCount] = {{{0, 52}, 0.2f}, {{0, 0}, 0.3f}, {{0, -52}, 0.5f}};
}  // namespace

qe::Scene* LuckyDrawScene::scene() {
    qe::Scene* scene = qe::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only an empty one.
    if (LuckyDrawScene* layer = create()) scene->addChild(layer);
    return scene;
}

LuckyDrawScene* LuckyDrawScene::create() {
    auto* layer = new LuckyDrawScene();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LuckyDrawScene::init() {
    if (!qe::Layer::init()) return false;
    qe::Sprite* background = SpriteHelper::create(kBackground);
    background->setPosition(ScreenPosition::visibleCenter());
    addChild(background);

    const std::vector<std::string> pictures = {"minigame/luckydraw/lucky01A.png", "minigame/luckydraw/lucky02A.png",
                                               "minigame/luckydraw/lucky03A.png"};
    for (int i = 0; i < kReelCount; ++i) {
        LuckyDrawLayer* reel = LuckyDrawLayer::createWithImage(pictures);
        // One failed reel fails the whole screen; create() then releases the layer together with
        // the children added so far.
        if (!reel) return false;
        reel->setPosition(ScreenPosition::visibleCenter() + kReels[i].offsetFromCentre);
        // Must follow the creation, because the reel's own init sets its pace back to 0.2.
        reel->setRotateSpeed(kReels[i].rotateSpeed);
        addChild(reel);
        reels_[i] = reel;
    }
    MinigameButton::add(this, "minigame_back_text", ScreenPosition::visibleCenter() + kBackButtonOffset,
                        [this] { exitPressed(); });
    // Needed for the back key to reach keyBackClicked().
    setKeypadEnabled(true);
    return true;
}

LuckyDrawLayer* LuckyDrawScene::getReel(int index) const {
    // An index outside 0 to 2 gives null instead of reading past the array.
    return index >= 0 && index < kReelCount ? reels_[index] : nullptr;
}

void LuckyDrawScene::exitPressed() { qe::Director::getInstance()->replaceScene(MainStreetScene::scene()); }
