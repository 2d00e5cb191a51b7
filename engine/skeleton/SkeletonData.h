#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/BoneData.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SlotData.h"

namespace qe {

class Atlas;

// Everything read from a skeleton file, shared by every skeleton instance made from it.
// Immutable once read.
class SkeletonData : public Ref {
public:
    static SkeletonData* create();
    ~SkeletonData() override;

    std::vector<BoneData>& getBones() { return bones_; }
    const std::vector<BoneData>& getBones() const { return bones_; }
    std::vector<SlotData>& getSlots() { return slots_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    std::vector<std::unique_ptr<Skin>>& getSkins() { return skins_; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
    std::vector<std::unique_ptr<Animation>>& getAnimations() { return animations_; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return animations_; }

    // -1 / null when there is none of that name.
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Skin* getDefaultSkin() const { return findSkin("default"); }
    const Animation* findAnimation(const std::string& name) const;

    // The atlas the attachments point into, kept alive as long as the data (retained).
    void setAtlas(Atlas* atlas);
    Atlas* getAtlas() const { return atlas_; }

private:
    SkeletonData() = default;

    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    std::vector<std::unique_ptr<Animation>> animations_;
    Atlas* atlas_ = nullptr;
};

}  // namespace qe
