#pragma once
#include "Classes/Popup/BasePopup.h"

// The black full-window curtain behind which scenes change. An exit curtain fades in as it hides
// (the scene changes when it is gone); an enter curtain fades out as it shows, then hides at once.
class SceneChangeEffectPopup : public BasePopup {
public:
    static SceneChangeEffectPopup* create() { return createInstance<SceneChangeEffectPopup>(); }

    void initExitScene();
    void initEnterScene();
    void loadPopup() override;
    void showAnimationEnd() override;

    virtual bool getIsEnterScene() const { return isEnterScene_; }
    virtual void setIsEnterScene(bool enter) { isEnterScene_ = enter; }

private:
    friend class BasePopup;
    SceneChangeEffectPopup() = default;
    bool isEnterScene_ = false;
};
