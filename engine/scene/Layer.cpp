/*
 * Ties a layer's touch and keypad settings to its time in the running scene. The setters only
 * store their value while the layer is not running; onEnter then registers it with the dispatchers
 * and onExit removes it. On a running layer a change reaches the dispatchers at once.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace qe {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        // Not yet handed to the autorelease pool, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    if (keypadEnabled_) KeypadDispatcher::getInstance().addDelegate(this);
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::getInstance().removeDelegate(this);
    if (keypadEnabled_) KeypadDispatcher::getInstance().removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::OneByOne)
        TouchDispatcher::getInstance().addTargetedDelegate(this, touchPriority_, true);
    else
        TouchDispatcher::getInstance().addStandardDelegate(this, touchPriority_);
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::getInstance().removeDelegate(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    // The mode is read only while registering, so a registered layer is taken off and put back.
    // Going through setTouchEnabled keeps a subclass's registerWithTouchDispatcher in use.
    if (touchEnabled_ && isRunning()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    // Raising the priority from 0 to 5 on a running, enabled layer removes it and registers it
    // again with 5; otherwise 5 just waits for the next registration.
    if (touchEnabled_ && isRunning()) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        KeypadDispatcher::getInstance().addDelegate(this);
    else
        KeypadDispatcher::getInstance().removeDelegate(this);
}

LayerRGBA* LayerRGBA::create() {
    auto* layer = new LayerRGBA();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace qe
