// Cost of posing skeletons per frame: animation state update and apply, crossfades, world
// transforms and region quads, beside the bare world-transform pass as the baseline. The
// skeleton is made here with the girl avatar's proportions (60 bones, 59 slots, every bone keyed).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

class SpriteLoader : public qe::AttachmentLoader {
public:
    std::unique_ptr<qe::Attachment> newAttachment(const qe::Skin&, qe::AttachmentType, const std::string& name,
                                                  const std::string& path) override {
        auto attachment = std::make_unique<qe::RegionAttachment>(name, path);
        attachment->setUnitRegion();
        return attachment;
    }
};

// A tree of `bones` bones (each the child of the one half its index), one slot per bone but the
// root, and two animations keying every bone's rotation, translation and scale on five bezier keys.
std::string makeSkeletonJson(int bones) {
    std::string json = "{\"bones\":[{\"name\":\"b0\"}";
    for (int i = 1; i < bones; ++i)
        json += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i / 2) +
                "\",\"x\":10,\"y\":3,\"rotation\":" + std::to_string(i * 7 % 360) + ",\"length\":20}";
    json += "],\"slots\":[";
    for (int i = 1; i < bones; ++i)
        json += std::string(i > 1 ? "," : "") + "{\"name\":\"s" + std::to_string(i) + "\",\"bone\":\"b" +
                std::to_string(i) + "\",\"attachment\":\"p" + std::to_string(i) + "\"}";
    json += "],\"skins\":{\"default\":{";
    for (int i = 1; i < bones; ++i)
        json += std::string(i > 1 ? "," : "") + "\"s" + std::to_string(i) + "\":{\"p" + std::to_string(i) +
                "\":{\"x\":2,\"y\":1,\"rotation\":15,\"width\":30,\"height\":40}}";
    json += "}},\"animations\":{";
    for (int a = 0; a < 2; ++a) {
        json += std::string(a ? "," : "") + "\"pose_" + std::to_string(a + 1) + "\":{\"bones\":{";
        for (int i = 0; i < bones; ++i) {
            std::string keys[3];
            for (int k = 0; k < 5; ++k) {
                std::string head = std::string(k ? "," : "") + "{\"time\":" + std::to_string(k * 0.5) +
                                   ",\"curve\":[0.25,0,0.75,1],";
                keys[0] += head + "\"angle\":" + std::to_string((k * 13 + i + a * 40) % 30) + "}";
                keys[1] += head + "\"x\":" + std::to_string(k % 3) + ",\"y\":" + std::to_string(a) + "}";
                keys[2] += head + "\"x\":1." + std::to_string(k) + ",\"y\":1}";
            }
            json += std::string(i ? "," : "") + "\"b" + std::to_string(i) + "\":{\"rotate\":[" + keys[0] +
                    "],\"translate\":[" + keys[1] + "],\"scale\":[" + keys[2] + "]}";
        }
        json += "}}";
    }
    return json + "}}";
}

struct Figure {
    explicit Figure(int bones) {
        SpriteLoader loader;
        qe::SkeletonJson reader(loader);
        data = reader.readSkeletonData(makeSkeletonJson(bones));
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
    state.counters["per_frame"] = benchmark::Counter(kFrameSeconds * state.iterations(),
                                                     benchmark::Counter::kIsRate);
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
    std::string json = makeSkeletonJson(int(state.range(0)));
    for (auto _ : state) {
        SpriteLoader loader;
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
