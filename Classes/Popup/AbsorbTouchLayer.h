#pragma once
#include "engine/scene/Layer.h"

// Full-window layer behind a popup group: it claims and swallows every touch at its priority, so
// nothing under the popups can be touched.
class AbsorbTouchLayer : public qe::Layer {
public:
    static AbsorbTouchLayer* create();
    bool init() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(qe::Touch*, qe::Event*) override { return true; }

private:
    AbsorbTouchLayer() = default;
};
