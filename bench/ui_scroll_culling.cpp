// One frame of a long scrolling screen: 2,000 sprites over a 320 × 8,000 container seen through a
// 320 × 480 view. The culling scroll view draws only what is in sight; the plain scroll view (the
// baseline) clips with the scissor but still submits every sprite. Both end with glFinish.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <vector>

#include "Classes/CustomNodes/CustomScrollView.h"
#include "bench/BenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "host/HeadlessGLView.h"

namespace {

const int kSprites = 2000;
const qe::Size kContent(320, 8000);
const qe::Size kView(320, 480);

qhost::HeadlessGLView* scrollBenchView() {
    static qhost::HeadlessGLView* view = bench::openDesignView(320, 480);
    return view;
}

template <class View>
void scrollFrame(benchmark::State& state, View* view) {
    qhost::HeadlessGLView* gl = scrollBenchView();
    if (!gl || !view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    gl->makeCurrent();
    std::vector<uint8_t> pixels(16 * 16 * 4, 200);
    qe::Texture2D* texture =
        qe::TextureCache::getInstance().addImage(qe::Image::createWithRawData(pixels, 16, 16), "bench_scroll_sprite");
    qe::Scene* scene = qe::Scene::create();
    scene->retain();
    view->getContainer()->setContentSize(kContent);
    for (int i = 0; i < kSprites; ++i) {
        qe::Sprite* sprite = qe::Sprite::createWithTexture(texture);
        sprite->setPosition(qe::Vec2(8 + (i % 20) * 16.0f, 8 + (i / 20) * 80.0f));
        view->getContainer()->addChild(sprite);
    }
    scene->addChild(view);
    qe::AutoreleasePool::getInstance().drain();
    qe::Renderer& renderer = qe::Renderer::getInstance();
    int frame = 0;
    for (auto _ : state) {
        // Scroll a little every frame, through the whole content.
        view->setContentOffset(qe::Vec2(0, -static_cast<float>((frame * 7) % int(kContent.height - kView.height))));
        gl->beginFrame(qe::Color4F(0, 0, 0, 1));
        scene->visit(renderer, qe::AffineTransform::identity());
        gl->endFrame();
        glFinish();
        ++frame;
    }
    scene->release();
}

void BM_PlainScrollViewFrame(benchmark::State& state) { scrollFrame(state, qe::ScrollView::create(kView)); }
BENCHMARK(BM_PlainScrollViewFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CustomScrollViewFrame(benchmark::State& state) { scrollFrame(state, CustomScrollView::create(kView)); }
BENCHMARK(BM_CustomScrollViewFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
