/*
 * Builds the loading scene in two steps; when initWithDelegate refuses the scene, as it does null,
 * the new object is released.
 */
#include "extensions/LoadingScene/CustomLoadingScene.h"

CustomLoadingScene* CustomLoadingScene::createWithDelegate(qe::Scene* scene) {
    auto* loading = new CustomLoadingScene();
    if (!loading->initWithDelegate(scene)) {
        loading->release();
        return nullptr;
    }
    loading->autorelease();
    return loading;
}
