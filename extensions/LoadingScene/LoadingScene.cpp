/*
 * Holds a retained destination scene and drives the switch to it. Once the entry transition has
 * finished, the destination is told to start loading and a per-frame update begins polling its
 * percentage. That update later ends the load, stops itself and hands the destination to the
 * director.
 */
#include "extensions/LoadingScene/LoadingScene.h"

#include "engine/base/SoftAssert.h"
#include "engine/scene/Director.h"
#include "extensions/LoadingScene/LoadingDelegate.h"

LoadingScene::~LoadingScene() { qe::releaseAndNull(delegate_); }

bool LoadingScene::initWithDelegate(qe::Scene* scene) {
    if (!scene) {
        QE_SOFT_ASSERT_FAILED();
        return false;
    }
    if (!qe::Scene::init()) return false;
    setDelegate(scene);
    return true;
}

void LoadingScene::onEnter() {
    qe::Scene::onEnter();
    qe::Director::getInstance()->purgeCachedData();
    loadMyScene();
}

void LoadingScene::onEnterTransitionDidFinish() {
    qe::Scene::onEnterTransitionDidFinish();
    if (auto* loading = dynamic_cast<LoadingDelegate*>(delegate_)) {
        loading->startLoad();
        scheduleUpdate();
    }
}

void LoadingScene::update(float) {
    if (!delegate_) {
        QE_SOFT_ASSERT_FAILED();
        return;
    }
    auto* loading = dynamic_cast<LoadingDelegate*>(delegate_);
    if (!loading) return;
    int percent = loading->getLoadingPercent();
    // lastPercent_ starts at 0, so a first reading of 0 is not reported.
    if (lastPercent_ != percent) updateLoadingWithPercentage(percent);
    // Tested before the flag is set below: a reading of 100 is reported in one update and the swap
    // waits for the next.
    if (isLoadDone_) {
        loading->endLoad();
        beforeReplaceScene();
        unscheduleUpdate();
        qe::Director::getInstance()->replaceScene(delegate_);
        return;
    }
    lastPercent_ = percent;
    if (percent > 99) isLoadDone_ = true;
}
