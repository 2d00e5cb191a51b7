#pragma once
#include "engine/scene/Layer.h"

// Turns the back key into "hide the front popup" while popups are up in the running scene; when
// the scene ends it takes every popup group with it.
class ExitSceneDetector : public qe::Layer {
public:
    static ExitSceneDetector* create();
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

private:
    ExitSceneDetector() = default;
};
