// The cover shoot's photo: drawing the photo node (cover, dressed girl, foreground) into a new
// off-screen texture and reading it back as an image, and that plus encoding the PNG the album
// keeps, beside the baseline of one plain finished frame of the same running scene, all in the
// "hd" set (640 × 960 pixels).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <stdlib.h>

#include <vector>

#include "Classes/Item/AvatarItem.h"
#include "Classes/PlayerProfile.h"
#include "Classes/Scene/CoverScene.h"
#include "Classes/ScreenPosition.h"
#include "bench/BenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessGLView.h"

namespace {

struct CoverStage {
    qhost::HeadlessGLView* view = nullptr;
    CoverScene* cover = nullptr;

    CoverStage() {
        char pattern[] = "/tmp/quillora-bench-cover-XXXXXX";
        if (mkdtemp(pattern)) qe::FileUtils::getInstance().setWritablePath(pattern);
        useResources();
        view = bench::openDesignView(640, 960);
        if (!view) return;
        qe::Director::getInstance()->setOpenGLView(view);
        ScreenPosition::init(qe::Vec2(0, 0), qe::Size(320, 480));
        AvatarItem::loadAllAvatarItem();
        PlayerProfile::shareInstance()->newProfile();
        qe::Scene* scene = CoverScene::scene();
        cover = static_cast<CoverScene*>(scene->getChildren()->objectAtIndex(0));
        cover->retain();
        qe::Director::getInstance()->runWithScene(scene);
        // The first frames make the girl's recoloured sprites; the screen pays that once.
        for (int i = 0; i < 3; ++i) frame();
    }
    // Other benchmarks point the file utilities and the GL context elsewhere.
    static void useResources() {
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setResourceDirectory("hd");
        qe::Director::getInstance()->setContentScaleFactor(2);
    }
    bool enter() {
        if (!view || !cover) return false;
        useResources();
        view->makeCurrent();
        qe::Director::getInstance()->setOpenGLView(view);
        return true;
    }
    static void frame() {
        qe::Director::getInstance()->mainLoop(1.f / 60);
        glFinish();
    }
};

CoverStage& stage() {
    static CoverStage instance;
    return instance;
}

void BM_CoverSceneFrame(benchmark::State& state) {
    if (!stage().enter()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) CoverStage::frame();
}

void BM_CoverPhotoRender(benchmark::State& state) {
    if (!stage().enter()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        qe::Image* photo = stage().cover->getRenderLayerImage();
        if (!photo) {
            state.SkipWithError("no render texture");
            break;
        }
        benchmark::DoNotOptimize(photo->getData().data());
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_CoverPhotoRenderAndEncode(benchmark::State& state) {
    if (!stage().enter()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        qe::Image* photo = stage().cover->getRenderLayerImage();
        std::vector<uint8_t> png;
        if (!photo || !photo->encodePNG(png)) {
            state.SkipWithError("the photo cannot be made");
            break;
        }
        bytes = png.size();
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BM_CoverSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoverPhotoRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoverPhotoRenderAndEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
