// A frame of the job centre as the player sees it with every catalogue job in its list and three
// of them running (each row reads its task and rewrites its time, price and bar every frame),
// beside a frame of the main street in the same run: the director's whole frame (scheduler, task
// and row updates, drawing) in a headless 640 × 960 "hd" view, finished with glFinish so the
// rasterising is timed and not only its submission.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "Classes/Object/TaskObject.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/MainStreetScene.h"
#include "Classes/Scene/TaskScene.h"
#include "Classes/ScreenPosition.h"
#include "bench/BenchSupport.h"
#include "bench/ProfileBenchData.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessGLView.h"

namespace {

qhost::HeadlessGLView* hdTown() {
    static qhost::HeadlessGLView* view = [] {
        bench::makeProfile(false);
        qe::FileUtils::getInstance().setResourceDirectory("hd");
        qe::Director* director = qe::Director::getInstance();
        director->setContentScaleFactor(2);
        qhost::HeadlessGLView* opened = bench::openDesignView(640, 960);
        if (!opened) return opened;
        director->setOpenGLView(opened);
        ScreenPosition::init(director->getVisibleOrigin(), director->getVisibleSize());
        return opened;
    }();
    return view;
}

// Shows `layer` as the running scene and lets its first frames (texture loads, label renders)
// pass before timing.
void show(qe::Layer* layer) {
    qe::Scene* scene = qe::Scene::create();
    scene->addChild(layer);
    qe::Director* director = qe::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    for (int i = 0; i < 10; ++i) director->mainLoop(1.0f / 60);
    glFinish();
}

void timeFrames(benchmark::State& state) {
    qe::Director* director = qe::Director::getInstance();
    for (auto _ : state) {
        qe::Clock::advance(1.0 / 60);
        director->mainLoop(1.0f / 60);
        glFinish();
    }
    state.counters["draw_calls"] = qe::Renderer::getInstance().getDrawCallsLastFrame();
}

void BM_StreetFrame(benchmark::State& state) {
    if (!hdTown()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    MainStreetScene::setSavedStreetPosition(qe::Vec2(0, 0));
    show(MainStreetScene::create());
    timeFrames(state);
}

void BM_JobCentreFrameThreeRunning(benchmark::State& state) {
    if (!hdTown()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    PlayerProfile* profile = PlayerProfile::shareInstance();
    profile->setLevel(200);
    qe::Array* tasks = profile->getTaskObjectArray();
    for (int i = 0; i < 3; ++i) static_cast<TaskObject*>(tasks->objectAtIndex(i))->startTask();
    show(TaskScene::create());
    timeFrames(state);
    state.counters["jobs_listed"] = tasks->count();
    state.counters["jobs_running"] = TaskObject::getConcurrentTotalTask();
}

}  // namespace

BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobCentreFrameThreeRunning)->Unit(benchmark::kMillisecond);
