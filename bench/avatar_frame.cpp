// The shipped avatars as the screens use them: loading both skeletons with their atlases at scene
// build, and update + draw of one to twenty dressed girls (the catalogue's default outfit,
// recoloured sprites) per frame in a headless 640 × 960 "hd" frame, each frame finished (the view
// waits for the rasteriser). Baselines in the same run: reading the atlases alone, and an empty
// finished frame timed in the same iteration as the girls' frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "Classes/ColorSprite/SkeletonExt.h"
#include "Classes/Database/DBAvatarItem.h"
#include "Classes/Database/DBManager.h"
#include "Classes/FemaleAvatar.h"
#include "Classes/Item/AvatarItem.h"
#include "bench/BenchSupport.h"
#include "bench/PairedTiming.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "host/HeadlessGLView.h"

namespace {

// The static initialiser runs on the first call only, so the benchmarks share one view and one set
// of resource settings. A null view is kept as well, and a benchmark that draws has to check for
// it.
qhost::HeadlessGLView* hdStage() {
    static qhost::HeadlessGLView* view = [] {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X's.
        char pattern[] = "/tmp/quillora-bench-XXXXXX";
        qe::FileUtils::getInstance().setResourceRoot(QUILLORA_BUILD_RESOURCES_DIR);
        qe::FileUtils::getInstance().setResourceDirectory("hd");
        if (mkdtemp(pattern)) qe::FileUtils::getInstance().setWritablePath(pattern);
        qe::Director::getInstance()->setContentScaleFactor(2);
        return bench::openDesignView(640, 960);
    }();
    return view;
}

void BM_AvatarAtlasesOnly(benchmark::State& state) {
    hdStage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(qe::Atlas::createWithFile("avatar/female/body.txt"));
        benchmark::DoNotOptimize(qe::Atlas::createWithFile("avatar/male/bf_1.txt"));
        // Drained inside the loop, so that freeing what the iteration autoreleased is timed with
        // it and nothing piles up between iterations.
        qe::AutoreleasePool::getInstance().drain();
    }
}

void BM_AvatarSkeletonsLoad(benchmark::State& state) {
    hdStage();
    for (auto _ : state) {
        qe::SkeletonData* girl =
            SkeletonExt::createSkeletonData("avatar/female/skeleton.json", "avatar/female/body.txt", 1);
        qe::SkeletonData* boy = SkeletonExt::createSkeletonData("avatar/male/skeleton.json", "avatar/male/bf_1.txt", 1);
        // Both results are checked on each pass, since a failed load would otherwise be reported
        // as a very fast one.
        if (!girl || !boy) {
            state.SkipWithError("the shipped skeletons do not load");
            break;
        }
        qe::AutoreleasePool::getInstance().drain();
    }
}

// Builds one girl as the screens show her: the skeleton's attachments are cleared first, then each
// catalogue row marked as default adds its item, so she wears only that outfit. Returns null when
// the skeleton is missing; the caller must retain the result to keep it past a pool drain.
FemaleAvatar* dressedGirl() {
    FemaleAvatar* avatar = FemaleAvatar::create();
    if (!avatar->getSkeleton()) return nullptr;
    avatar->clearAllAttachment();
    for (qe::Ref* object : *DBManager::shareInstance()->loadAvatarItem()) {
        auto* row = qe::as<DBAvatarItem>(object);
        if (row && row->getDefault()) avatar->addAvatarItem(AvatarItem::createWithItemID(row->getItemID()));
    }
    avatar->loopIdleAnimation();
    return avatar;
}

// Times the girls' frame against an empty one in the same iteration. The avatars are built and
// drawn once before the loop, so neither set-up nor first-use work reaches the figures.
void BM_DressedGirlsFrame(benchmark::State& state) {
    qhost::HeadlessGLView* view = hdStage();
    if (!view) {
        state.SkipWithError("no headless GL context");
        return;
    }
    AvatarItem::loadAllAvatarItem();
    const int girls = int(state.range(0));
    std::vector<FemaleAvatar*> avatars;
    for (int i = 0; i < girls; ++i) {
        FemaleAvatar* avatar = dressedGirl();
        if (!avatar) {
            state.SkipWithError("the girl's skeleton does not load");
            return;
        }
        // The vector holds plain pointers, so this reference is what keeps the girl alive until
        // the release at the end.
        avatar->retain();
        // Girls stand 13 units apart: the first at x = 30, the twentieth at 30 + 13 * 19 = 277.
        avatar->getSkeleton()->setPosition(30 + 13 * i, 20);
        avatar->getSkeleton()->setScale(0.5f);
        avatars.push_back(avatar);
    }
    qe::Renderer& renderer = qe::Renderer::getInstance();
    unsigned drawCalls = 0, slotsDrawn = 0, bones = 0;
    // The first frame makes every recoloured sprite; a screen pays that once, at its build.
    view->beginFrame(qe::Color4F(0, 0, 0, 1));
    for (FemaleAvatar* avatar : avatars) avatar->getSkeleton()->visit(renderer, qe::AffineTransform::identity());
    view->endFrame();
    bench::PairedTiming timing;
    for (auto _ : state) {
        timing.baseline([&] {
            view->beginFrame(qe::Color4F(0, 0, 0, 1));
            view->endFrame();
        });
        // Only this part is handed over as the iteration's time, which UseManualTime requires; the
        // empty frame goes into the timing report alone.
        state.SetIterationTime(timing.measured([&] {
            view->beginFrame(qe::Color4F(0, 0, 0, 1));
            // Reset in each frame, so the counters end as the totals of one frame and not of the
            // whole run.
            slotsDrawn = bones = 0;
            for (FemaleAvatar* avatar : avatars) {
                SkeletonExt* skeleton = avatar->getSkeleton();
                // A fixed step advances the animation equally per iteration, however long the
                // frame really took.
                skeleton->update(1.f / 60);
                skeleton->visit(renderer, qe::AffineTransform::identity());
                const auto& stats = skeleton->getLastDrawStats();
                // A slot is drawn either as a quad from the atlas or as a sprite of its own, so
                // the sum covers both.
                slotsDrawn += stats.atlasQuads + stats.sprites;
                bones += unsigned(skeleton->getSkeleton()->getBones().size());
            }
            view->endFrame();
        }));
        // Read after the measured part, which comes second, so the last frame is the girls' and
        // not the empty one.
        drawCalls = renderer.getDrawCallsLastFrame();
    }
    timing.report(state);
    state.counters["draw_calls"] = drawCalls;
    state.counters["slots_drawn"] = slotsDrawn;
    state.counters["bones"] = bones;
    // Balances the retain made when the girl was added.
    for (FemaleAvatar* avatar : avatars) {
        avatar->getSkeleton()->stopAllActions();
        avatar->release();
    }
    qe::AutoreleasePool::getInstance().drain();
}

}  // namespace

BENCHMARK(BM_AvatarAtlasesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvatarSkeletonsLoad)->Unit(benchmark::kMillisecond);
// The argument is the number of girls. Manual time is needed because the loop body also draws the
// empty baseline frame.
BENCHMARK(BM_DressedGirlsFrame)->Arg(1)->Arg(10)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
