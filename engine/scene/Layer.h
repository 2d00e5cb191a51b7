#pragma once
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"

namespace qe {

// A full-window node that can receive touches and the back key while it is in the running scene.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    // One touch at a time through ccTouchBegan..., or all touches through ccTouchesBegan...
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers this layer with the touch dispatcher; subclasses override it to choose the
    // priority and swallowing. The default: one-by-one layers register targeted and swallowing.
    virtual void registerWithTouchDispatcher();
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Takes effect at once when registered.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool ccTouchBegan(Touch*, Event*) override { return false; }

protected:
    Layer();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

// A layer with colour and opacity.
class LayerRGBA : public RGBAMixin<Layer> {
public:
    static LayerRGBA* create();

protected:
    LayerRGBA() = default;
};

}  // namespace qe
