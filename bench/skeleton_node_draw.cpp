// One frame of skeleton nodes as the game shows them: update and draw of 1 and of 20 animated
// 60-bone, 59-slot figures from a two-page atlas, in a headless 640 × 960 frame, beside an empty
// frame as the baseline. Counters give draw calls, quads and bones per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SkeletonBenchSkeleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"
#include "host/HeadlessGLView.h"

namespace {

// Sizes both the atlas text and the skeleton JSON and scales the bones counter, so the three stay
// in step.
const int kBones = 60;

// Opened on the first call and kept for later runs; a null result is kept too, so it is not tried
// again.
qhost::HeadlessGLView* frameView() {
    static qhost::HeadlessGLView* view = bench::openDesignView(640, 960);
    return view;
}

// Built on the first call, which the 0-figure run never makes, and kept for the rest of the
// process. Both page images go into the texture cache before the atlas is created, under keys
// starting with the prefix given to makeAtlasText.
qe::SkeletonData* figureData() {
    static qe::SkeletonData* data = [] {
        for (int page = 0; page < 2; ++page) {
            std::vector<uint8_t> pixels(256 * 256 * 4, 200);
            qe::TextureCache::getInstance().addImage(qe::Image::createWithRawData(pixels, 256, 256),
                                                     "bench_figure_" + std::to_string(page) + ".png");
        }
        qe::Atlas* atlas = qe::Atlas::createWithData(bench::makeAtlasText(kBones, "bench_figure_"), "", nullptr);
        qe::SkeletonJson reader(atlas);
        reader.setScale(0.2f);
        qe::SkeletonData* d = reader.readSkeletonData(bench::makeSkeletonJson(kBones));
        // Must come before the drain, so that the static pointer holds its own reference when the
        // pool drops its own.
        d->retain();
        qe::AutoreleasePool::getInstance().drain();
        return d;
    }();
    return data;
}

void BM_SkeletonNodeFrame(benchmark::State& state) {
    qhost::HeadlessGLView* view = frameView();
    if (!view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int figures = int(state.range(0));
    std::vector<qe::SkeletonNode*> nodes;
    for (int i = 0; i < figures; ++i) {
        qe::SkeletonNode* node = qe::SkeletonNode::createWithData(figureData());
        // The vector holds bare pointers, so this reference keeps the node until the release after
        // the loop.
        node->retain();
        // Odd figures play pose_1 and even ones pose_2, so 20 figures split ten and ten.
        node->setAnimation(0, i % 2 ? "pose_1" : "pose_2", true);
        node->setPosition(40 + 12 * i, 150);
        nodes.push_back(node);
    }
    qe::Renderer& renderer = qe::Renderer::getInstance();
    unsigned drawCalls = 0, quads = 0;
    for (auto _ : state) {
        view->beginFrame(qe::Color4F(0, 0, 0, 1));
        for (qe::SkeletonNode* node : nodes) {
            // A fixed step keeps the animation's advance per frame independent of how fast the
            // frames run.
            node->update(1.f / 60);
            node->visit(renderer, qe::AffineTransform::identity());
        }
        view->endFrame();
        drawCalls = renderer.getDrawCallsLastFrame();
        // Starts again each frame, so the counter reports the last frame's sum and not a total
        // over all iterations.
        quads = 0;
        for (qe::SkeletonNode* node : nodes) quads += node->getLastDrawStats().atlasQuads;
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = quads;
    // 20 figures give 1200, the empty baseline 0.
    state.counters["bones"] = double(figures * kBones);
    for (qe::SkeletonNode* node : nodes) node->release();
    qe::AutoreleasePool::getInstance().drain();
}

}  // namespace

// 0 figures is the baseline: an empty frame cleared and presented.
BENCHMARK(BM_SkeletonNodeFrame)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
