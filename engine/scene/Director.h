#pragma once
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace qe {

class GLView;
class Renderer;
class Scene;

// Runs the game frame by frame: work queued for the main thread, actions and scheduled updates,
// the scene change asked for, drawing, and the autorelease pool. The host calls mainLoop() once
// per frame with the frame's duration.
class Director : public Ref {
public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }

    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Pixels per design point of the resource set in use (1 for "sd", 2 for "hd"). Held as the
    // renderer's setting (Texture2D's), so textures size themselves without asking the director.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const;

    // The design size in points after the resolution policy: what scenes and layers fill.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    // The change happens in the next frame, before drawing.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    // Paused: actions and scheduled updates stop, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Drops cached textures and sprite frames that nothing uses.
    void purgeCachedData();

    // One frame: queued main-thread work, timers, a scene change asked for, the drawing (skipped
    // when `draw` is false, for runs that only need the game to move on) and the autorelease pool.
    void mainLoop(float dt, bool draw = true);
    void drawScene();
    // Ends the running scene and releases it (at shutdown and between tests).
    void end();

    unsigned long long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

private:
    Director();
    void setNextScene();
    void exitRunningScene();

    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool displayStats_ = false;
    bool paused_ = false;
    double animationInterval_ = 1.0 / 60;
    float deltaTime_ = 0;
    unsigned long long totalFrames_ = 0;
};

}  // namespace qe
