#pragma once
#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class AbsorbTouchLayer;
class BasePopup;
class ExitSceneDetector;

// One popup group: the popups waiting in it (index 0 is on screen) and the layer that swallows
// touches behind them. Groups stack: an internal popup opens a new group above the others, two
// touch priorities nearer the front. The class-level operations work on the topmost group.
class PopupManager : public qe::Ref {
public:
    static PopupManager* create();
    virtual bool init();
    ~PopupManager() override;

    // The group that received the popup (a new one for the first popup or an internal one).
    static PopupManager* addPopup(BasePopup* popup);
    static void removePopup(BasePopup* popup);
    static BasePopup* getFront();
    static BasePopup* getFrontIDLE();
    static void popFront();
    static void popFrontByBackButton();
    static void purgeInstance(PopupManager* group);
    // Whether `group` is one of the stacked groups (a popup's group may have gone with its scene).
    static bool holdsGroup(const PopupManager* group);
    static int getCurrentTouchPriority();
    // The group stack (topmost last), or null when no popup was shown since the scene began.
    static qe::Array* getGroupStack();
    // Called when the scene's back-key detector leaves: every group goes with the scene.
    static void dropAllGroups();
    static ExitSceneDetector* getExitSceneDetector();
    static void releaseExitSceneDetector();

    void _addPopup(BasePopup* popup);
    void _removePopup(BasePopup* popup);
    // Drops a popup that waits in this group and was never put on screen.
    void _dropWaitingPopup(BasePopup* popup);
    void showNext();
    void setPopupTouchPriority(BasePopup* popup);

    qe::Array* getPopups() const { return popups_; }
    AbsorbTouchLayer* getAbsorbLayer() const { return absorbLayer_; }
    int getGroupTouchPriority() const { return groupTouchPriority_; }

private:
    PopupManager() = default;
    static PopupManager* topmost();
    // The first popup of the topmost group that is in the running scene and passes `test`.
    template <class Test>
    static BasePopup* firstRunning(Test test);

    qe::Array* popups_ = nullptr;
    AbsorbTouchLayer* absorbLayer_ = nullptr;
    int groupTouchPriority_ = 0;
    bool initialised_ = false;
};
