#pragma once
#include "engine/scene/Scene.h"

// Stands between two scenes: on entry it purges the caches, then polls its destination (when the
// destination is a LoadingDelegate) until it reports 100 percent, and replaces itself with it one
// frame later.
class LoadingScene : public qe::Scene {
public:
    ~LoadingScene() override;

    virtual bool initWithDelegate(qe::Scene* scene);
    virtual void loadMyScene() {}
    virtual void updateLoadingWithPercentage(int) {}
    virtual void beforeReplaceScene() {}
    virtual qe::Scene* getDelegate() const { return delegate_; }
    virtual void setDelegate(qe::Scene* scene) { qe::assignRetained(delegate_, scene); }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    int getLastPercent() const { return lastPercent_; }
    bool getIsLoadDone() const { return isLoadDone_; }

protected:
    LoadingScene() = default;

private:
    qe::Scene* delegate_ = nullptr;
    int lastPercent_ = 0;
    bool isLoadDone_ = false;
};
