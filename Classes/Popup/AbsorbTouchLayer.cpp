/*
 * Sizes a touch-enabled layer to the whole window and registers it as a swallowing targeted
 * delegate, so whether a control gets a tap depends on its priority compared with this layer's.
 */
#include "Classes/Popup/AbsorbTouchLayer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

AbsorbTouchLayer* AbsorbTouchLayer::create() {
    auto* layer = new AbsorbTouchLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AbsorbTouchLayer::init() {
    if (!qe::Layer::init()) return false;
    setContentSize(qe::Director::getInstance()->getWinSize());
    setPosition(qe::Vec2(0, 0));
    setTouchEnabled(true);
    return true;
}

void AbsorbTouchLayer::registerWithTouchDispatcher() {
    qe::TouchDispatcher::getInstance().addTargetedDelegate(this, getTouchPriority(), true);
}
