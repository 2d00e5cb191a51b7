#pragma once
#include "engine/scene/Layer.h"

namespace qe {
class Scene;
}

// The first screen: the splash picture, a loading icon and the privacy-policy button. Half a
// second after it appears it runs the game's start-up loading once and asks for the main street.
class SplashScene : public qe::Layer {
public:
    static qe::Scene* scene();
    // Starts the splash's own pictures decoding on the texture cache's worker, in the formats the
    // splash makes them in, so that a launch can decode them while the GL is still being set up.
    static void prefetchPictures();
    static SplashScene* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void buttonCallBack(qe::Ref* sender);

    static constexpr int kLoadingIconTag = 10;

private:
    SplashScene() = default;
    float elapsedTime_ = 0;
};
