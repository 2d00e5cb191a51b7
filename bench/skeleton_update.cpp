// Cost of posing skeletons per frame: animation state update and apply, crossfades, world
// transforms and region quads, beside the bare world-transform pass as the baseline. The
// skeleton is made here with the girl avatar's proportions (60 bones, 59 slots, every bone keyed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/SkeletonBenchSkeleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

struct Figure {
    explicit Figure(int bones) {
        bench::SpriteLoader loader;
        qe::SkeletonJson reader(loader);
        data = reader.readSkeletonData(bench::makeSkeletonJson(bones));
        data->retain();
        stateData = qe::AnimationStateData::create(data);
        stateData->retain();
        stateData->setMix("pose_1", "pose_2", 1e9f);  // a crossfade that never ends
        skeleton = std::make_unique<qe::Skeleton>(data);
        state = std::make_unique<qe::AnimationState>(stateData);
        qe::AutoreleasePool::getInstance().drain();
    }
    ~Figure() {
        state.reset();
        skeleton.reset();
        stateData->release();
        data->release();
    }
    qe::SkeletonData* data;
    qe::AnimationStateData* stateData;
    std::unique_ptr<qe::Skeleton> skeleton;
    std::unique_ptr<qe::AnimationState> state;
};

const double kFrameSeconds = 1.0 / 60;

void reportPerFrame(benchmark::State& state, int bones) {
    state.counters["bones/s"] = benchmark::Counter(double(bones) * state.iterations(), benchmark::Counter::kIsRate);
    // How many such skeletons one 16.6 ms frame could pose.
    state.counters["per_frame"] = benchmark::Counter(kFrameSeconds * state.iterations(), benchmark::Counter::kIsRate);
}

// Baseline: nothing but the world transforms of the posed bones.
void BM_SkeletonWorldTransform(benchmark::State& state) {
    Figure figure(int(state.range(0)));
    for (auto _ : state) {
        figure.skeleton->updateWorldTransform();
        benchmark::DoNotOptimize(figure.skeleton->getBones().back().worldX);
    }
    reportPerFrame(state, int(state.range(0)));
}

// One frame of a playing animation: advance, apply every timeline, world transforms.
void BM_SkeletonAnimate(benchmark::State& state) {
    Figure figure(int(state.range(0)));
    figure.state->setAnimation(0, "pose_1", true);
    for (auto _ : state) {
        figure.state->update(float(kFrameSeconds));
        figure.state->apply(*figure.skeleton);
        figure.skeleton->updateWorldTransform();
        benchmark::DoNotOptimize(figure.skeleton->getBones().back().worldX);
    }
    reportPerFrame(state, int(state.range(0)));
}

// The same during a crossfade between two animations (both applied and blended).
void BM_SkeletonCrossfade(benchmark::State& state) {
    Figure figure(int(state.range(0)));
    figure.state->setAnimation(0, "pose_1", true);
    figure.state->setAnimation(0, "pose_2", true);
    for (auto _ : state) {
        figure.state->update(float(kFrameSeconds));
        figure.state->apply(*figure.skeleton);
        figure.skeleton->updateWorldTransform();
        benchmark::DoNotOptimize(figure.skeleton->getBones().back().worldX);
    }
    reportPerFrame(state, int(state.range(0)));
}

// The slots' side of a frame: every region attachment's world quad.
void BM_SkeletonSlotQuads(benchmark::State& state) {
    Figure figure(int(state.range(0)));
    float vertices[8];
    for (auto _ : state) {
        for (const qe::Slot* slot : figure.skeleton->getDrawOrder()) {
            auto* region = static_cast<const qe::RegionAttachment*>(slot->getAttachment());
            region->computeWorldVertices(slot->getBone(), vertices);
            benchmark::DoNotOptimize(vertices);
        }
    }
    reportPerFrame(state, int(state.range(0)));
}

void BM_SkeletonRead(benchmark::State& state) {
    std::string json = bench::makeSkeletonJson(int(state.range(0)));
    for (auto _ : state) {
        bench::SpriteLoader loader;
        qe::SkeletonJson reader(loader);
        benchmark::DoNotOptimize(reader.readSkeletonData(json));
        qe::AutoreleasePool::getInstance().drain();
    }
    state.counters["bytes"] = double(json.size());
}

}  // namespace

BENCHMARK(BM_SkeletonWorldTransform)->Arg(60)->Arg(2000);
BENCHMARK(BM_SkeletonAnimate)->Arg(60)->Arg(2000);
BENCHMARK(BM_SkeletonCrossfade)->Arg(60)->Arg(2000);
BENCHMARK(BM_SkeletonSlotQuads)->Arg(60)->Arg(2000);
BENCHMARK(BM_SkeletonRead)->Arg(60)->Unit(benchmark::kMillisecond);
