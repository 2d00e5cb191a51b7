// Feeds arbitrary text to the skeleton reader, with a fixed atlas and a loader that makes sprite
// attachments for regions the atlas lacks, then poses and animates what it accepts.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// Each input is parsed by a reader that gets its attachments from the loader below, and a refusal
// must come with an error text. An accepted skeleton takes each skin in turn, plays every
// animation for three frames on one track, and has the corners of its region attachments computed
// from the final pose. The two-region atlas is built once and shared by all inputs; the loader,
// reader, skeleton and animation state are made anew for each.
const char* kAtlas =
    "page.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "a\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    "b\n  rotate: true\n  xy: 16, 0\n  size: 8, 4\n  orig: 10, 10\n  offset: 1, 1\n  index: -1\n";

class FallbackLoader : public qe::AttachmentLoader {
public:
    explicit FallbackLoader(qe::Atlas* atlas) : atlas_(atlas) {}
    std::unique_ptr<qe::Attachment> newAttachment(const qe::Skin&, qe::AttachmentType type, const std::string& name,
                                                  const std::string& path) override {
        // Only regions are built. Other types set an error before returning null, so that there is
        // a reason to report.
        if (type != qe::AttachmentType::Region) {
            setError("unknown attachment type");
            return nullptr;
        }
        auto attachment = std::make_unique<qe::RegionAttachment>(name, path);
        // The lookup uses the path, not the name. Any path but "a" or "b" gets a unit region, so
        // the input need not match the atlas to reach the posing code.
        if (const qe::AtlasRegion* region = atlas_->findRegion(path))
            attachment->setRegion(*region);
        else
            attachment->setUnitRegion();
        return attachment;
    }
    qe::Atlas* getAtlas() const override { return atlas_; }

private:
    // Not owned: the atlas must outlive the loader.
    qe::Atlas* atlas_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The initializer runs on the first input only; retain() keeps the atlas alive when the pool
    // is drained after each input.
    static qe::Atlas* atlas = [] {
        qe::Atlas* a = qe::Atlas::createWithData(kAtlas, "", nullptr);
        a->retain();
        return a;
    }();
    FallbackLoader loader(atlas);
    qe::SkeletonJson reader(loader);
    reader.setScale(0.5f);
    qe::SkeletonData* data = reader.readSkeletonData(std::string(reinterpret_cast<const char*>(bytes), size));
    if (!data) {
        if (reader.getError().empty()) abort();
        // This early return skips the drain at the end, so it needs its own.
        qe::AutoreleasePool::getInstance().drain();
        return 0;
    }
    {
        // The enclosing block destroys the skeleton and the state before the pool is drained, as
        // both work on data that the drain may free.
        qe::Skeleton skeleton(data);
        for (const auto& skin : data->getSkins()) skeleton.setSkin(skin->getName());
        qe::AnimationState state(qe::AnimationStateData::create(data));
        // With a default mix, replacing one animation by the next on track 0 also exercises the
        // blend between them.
        state.getData()->setDefaultMix(0.2f);
        for (const auto& animation : data->getAnimations()) {
            state.setAnimation(0, animation.get(), true);
            for (int frame = 0; frame < 3; ++frame) {
                // The steps run past the end to test looping: a duration of 1 gives times 0.6, 1.2
                // and 1.8. The added 0.1 keeps time moving when the duration is 0.
                state.update(animation->getDuration() / 2 + 0.1f);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
            }
        }
        // Four corners, with an x and a y each.
        float vertices[8];
        for (const qe::Slot& slot : skeleton.getSlots()) {
            // The cast gives null for an empty slot as well, which is then skipped.
            if (auto* region = dynamic_cast<const qe::RegionAttachment*>(slot.getAttachment()))
                region->computeWorldVertices(slot.getBone(), vertices);
        }
    }
    qe::AutoreleasePool::getInstance().drain();
    return 0;
}
