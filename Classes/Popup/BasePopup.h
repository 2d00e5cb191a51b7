#pragma once
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/RGBAProtocol.h"

class PopupManager;

// Show and hide animations of a popup. The numbering is fixed: shows take 0, 1, 3, 4, 5, 7, 9, 10
// and hides 0, 2, 3, 4, 6, 8, 11, 12.
enum BASEPOPUP_ANIMATION_TYPE : int {
    BASEPOPUP_ANIMATION_NONE = 0,
    BASEPOPUP_ANIMATION_SCALE_IN = 1,
    BASEPOPUP_ANIMATION_SCALE_OUT = 2,
    BASEPOPUP_ANIMATION_FADE_IN = 3,
    BASEPOPUP_ANIMATION_FADE_OUT = 4,
    BASEPOPUP_ANIMATION_MOVE_IN_LEFT = 5,
    BASEPOPUP_ANIMATION_MOVE_OUT_LEFT = 6,
    BASEPOPUP_ANIMATION_MOVE_IN_RIGHT = 7,
    BASEPOPUP_ANIMATION_MOVE_OUT_RIGHT = 8,
    BASEPOPUP_ANIMATION_MOVE_IN_TOP = 9,
    BASEPOPUP_ANIMATION_MOVE_IN_BOTTOM = 10,
    BASEPOPUP_ANIMATION_MOVE_OUT_TOP = 11,
    BASEPOPUP_ANIMATION_MOVE_OUT_BOTTOM = 12,
};

enum BASEPOPUP_STATE : int {
    BASEPOPUP_STATE_NONE = 0,
    BASEPOPUP_STATE_SHOWING = 1,
    BASEPOPUP_STATE_IDLE = 2,
    BASEPOPUP_STATE_HIDING = 3,
};

// Lifecycle notifications; the object is the popup.
extern const char* const POPUP_WILL_APPEAR;
extern const char* const POPUP_DID_APPEAR;
extern const char* const POPUP_WILL_DISAPPEAR;
extern const char* const POPUP_DID_DISAPPEAR;

// Base of every dialog. A popup is queued in a group by the popup manager, put on screen above
// the running scene behind a layer that swallows touches, animated in and out, and announces its
// life through the four notifications above. Subclasses build their content in loadPopup().
class BasePopup : public qe::Layer, public qe::RGBAProtocol {
public:
    static BasePopup* create() { return createInstance<BasePopup>(); }
    bool init() override;

    // Queues this popup in the topmost group (a new group when there is none).
    void show();
    // Opens `popup` in a new group above everything; the receiver is only the object the call is
    // made on (callers use the current front popup).
    void showInternalPopup(BasePopup* popup);
    void hide();
    // Takes the popup away whatever it is doing: hidden when on screen, dropped from its group
    // when it still waits there for its turn; nothing when it is already going or gone.
    void dismiss();

    virtual void loadPopup() {}
    virtual void showAnimationStart();
    virtual void hideAnimationStart();
    virtual void saveNodeProperties();
    virtual void showAnimationEnd();
    virtual void hideAnimationEnd();
    virtual BASEPOPUP_ANIMATION_TYPE getAnimationTypeShow() const { return animationTypeShow_; }
    virtual void setAnimationTypeShow(BASEPOPUP_ANIMATION_TYPE type) { animationTypeShow_ = type; }
    virtual BASEPOPUP_ANIMATION_TYPE getAnimationTypeHide() const { return animationTypeHide_; }
    virtual void setAnimationTypeHide(BASEPOPUP_ANIMATION_TYPE type) { animationTypeHide_ = type; }

    // The colour-and-opacity protocol: opacity set on the popup goes down its tree, which is what
    // lets fade actions fade a whole popup; the popup's own values never change.
    void setColor(const qe::Color3B&) override {}
    const qe::Color3B& getColor() const override { return color_; }
    const qe::Color3B& getDisplayedColor() const override { return color_; }
    void setOpacity(uint8_t opacity) override { setOpacityRecursive(this, opacity); }
    uint8_t getOpacity() const override { return opacity_; }
    uint8_t getDisplayedOpacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    void setCascadeColorEnabled(bool) override {}
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool) override {}
    bool isCascadeOpacityEnabled() const override { return false; }
    void updateDisplayedColor(const qe::Color3B&) override {}
    void updateDisplayedOpacity(uint8_t) override {}

    // Children first, then the node itself (never this popup) when it has colour and opacity.
    void setOpacityRecursive(qe::Node* node, unsigned char opacity);
    static void setTouchPriorityRecursive(qe::Node* node, int priority);
    // Popups that add controls after they are shown call this to raise them to the popup's priority.
    void resetTouchPriority();

    void onEnter() override;
    void onExit() override;

    bool isClosableByBackKey() const { return closableByBackKey_; }
    void setClosableByBackKey(bool closable) { closableByBackKey_ = closable; }
    bool getIsInternal() const { return isInternal_; }
    bool getIsHiding() const { return isHiding_; }
    bool getIsAnimating() const { return isAnimating_; }
    BASEPOPUP_STATE getPopupState() const { return popupState_; }
    PopupManager* getOwnerGroup() const { return ownerGroup_; }
    const qe::Vec2& getSavedPosition() const { return savedPosition_; }
    float getSavedScale() const { return savedScale_; }
    float getSavedRotation() const { return savedRotation_; }

protected:
    BasePopup() = default;

    // The shape of every popup's create(): a new autoreleased popup on which init() ran, or null.
    template <class T>
    static T* createInstance() {
        T* popup = new T();
        if (!popup->init()) {
            popup->release();
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }

private:
    void postLifecycle(const char* name);
    // Where a slide of that type starts or ends: just beyond the window's edge, the popup's
    // saved position kept along the edge.
    qe::Vec2 offscreenPoint(BASEPOPUP_ANIMATION_TYPE type) const;

    BASEPOPUP_ANIMATION_TYPE animationTypeShow_ = BASEPOPUP_ANIMATION_NONE;
    BASEPOPUP_ANIMATION_TYPE animationTypeHide_ = BASEPOPUP_ANIMATION_NONE;
    qe::Vec2 savedPosition_;
    float savedScale_ = 1;
    float savedRotation_ = 0;
    uint8_t opacity_ = 255;
    qe::Color3B color_ = qe::Color3B(0, 0, 0);
    bool closableByBackKey_ = true;
    bool isHiding_ = false;
    bool isInternal_ = false;
    bool isAnimating_ = false;
    BASEPOPUP_STATE popupState_ = BASEPOPUP_STATE_NONE;
    PopupManager* ownerGroup_ = nullptr;
};
