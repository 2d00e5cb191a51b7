#pragma once
#include "extensions/LoadingScene/LoadingScene.h"

// The loading scene the game uses: it shows nothing, so a scene change looks like a cut behind
// the black curtain.
class CustomLoadingScene : public LoadingScene {
public:
    static CustomLoadingScene* createWithDelegate(qe::Scene* scene);
    void loadMyScene() override {}
    void updateLoadingWithPercentage(int) override {}
    void beforeReplaceScene() override {}

private:
    CustomLoadingScene() = default;
};
