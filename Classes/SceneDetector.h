#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class Scene;
}

extern const char* const ANDROID_KEY_BACK_NOTIFICATION;

// Turns the Android back key into the "ANDROID_KEY_BACK_NOTIFICATION" notification while it is
// on stage (the home screen listens to it).
class SceneDetector : public qe::Layer {
public:
    static SceneDetector* create();
    // Adds a new detector to `scene` (when there is one) and answers the scene.
    static qe::Scene* attachTo(qe::Scene* scene);
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    SceneDetector() = default;
};
