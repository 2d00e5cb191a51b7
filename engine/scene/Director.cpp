/*
 * Drives each frame and owns the change from one scene to the next. mainLoop runs queued
 * main-thread jobs, then the scheduler, then a pending scene change, then drawing, and drains the
 * autorelease pool last. A requested scene is retained in nextScene_ until setNextScene moves that
 * reference to runningScene_.
 */
#include "engine/scene/Director.h"

#include <climits>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qe {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

Director::Director() {
    // Whichever thread first calls getInstance() becomes the main thread, so that call belongs on
    // the thread that runs mainLoop.
    MainThreadQueue::markCurrentThreadAsMain();
    // Actions advance before every other update of the frame, and stop with them when paused.
    Scheduler::getInstance().scheduleUpdate(this, INT_MIN, false,
                                            [](float dt) { ActionManager::getInstance().update(dt); });
}

void Director::setOpenGLView(GLView* view) { assignRetained(view_, view); }

void Director::setContentScaleFactor(float factor) { Texture2D::setContentScaleFactor(factor); }

float Director::getContentScaleFactor() const { return Texture2D::getContentScaleFactor(); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(320, 480); }

// With no view and a factor of 2, the fallback of 320 x 480 points gives 640 x 960 pixels.
Size Director::getWinSizeInPixels() const { return getWinSize() * getContentScaleFactor(); }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    assignRetained(nextScene_, scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    assignRetained(nextScene_, scene);
}

void Director::setNextScene() {
    // Needs a non-null nextScene_. It is cleared before any scene hook runs, so a replaceScene()
    // made from onExit or onEnter is kept for the next frame instead of being overwritten.
    Scene* incoming = nextScene_;
    nextScene_ = nullptr;  // the reference moves to runningScene_
    exitRunningScene();
    runningScene_ = incoming;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::exitRunningScene() {
    if (!runningScene_) return;
    Scene* outgoing = runningScene_;
    // Cleared first, so getRunningScene() returns null while the outgoing scene's hooks run. The
    // release comes last because those hooks still need the object.
    runningScene_ = nullptr;
    outgoing->onExitTransitionDidStart();
    outgoing->onExit();
    outgoing->cleanup();
    outgoing->release();
}

void Director::pause() {
    if (paused_) return;
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    // The time spent paused is not a frame's worth of game time.
    deltaTime_ = 0;
}

// Frames hold their textures, so unused frames go first and their textures follow.
void Director::purgeCachedData() {
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
}

void Director::mainLoop(float dt, bool draw) {
    deltaTime_ = paused_ ? 0 : dt;
    // Runs even when paused, so asynchronous texture loads still finish and call back.
    MainThreadQueue::runPending();
    if (!paused_) Scheduler::getInstance().update(deltaTime_);
    if (nextScene_) setNextScene();
    if (draw) drawScene();
    ++totalFrames_;
    // Draining after the drawing lets objects autoreleased during this frame live until its end.
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene() {
    if (!view_ || !view_->beginFrame(Color4F(0, 0, 0, 1))) return;
    if (runningScene_) runningScene_->visit(Renderer::getInstance(), AffineTransform::identity());
    view_->endFrame();
}

void Director::end() {
    // The waiting scene was never entered, so it is released without exit hooks.
    releaseAndNull(nextScene_);
    exitRunningScene();
    AutoreleasePool::getInstance().drain();
}

}  // namespace qe
