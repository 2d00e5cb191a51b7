#pragma once
#include "engine/scene/Layer.h"

extern const char* const ANDROID_KEY_BACK_NOTIFICATION;

// Turns the Android back key into the "ANDROID_KEY_BACK_NOTIFICATION" notification while it is
// on stage (the home screen listens to it).
class SceneDetector : public qe::Layer {
public:
    static SceneDetector* create();
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    SceneDetector() = default;
};
