/*
 * Holds the bones, slots, skins and animations of one skeleton and looks them up by name. Each
 * lookup scans its list from the front and returns the first match. The atlas is kept retained
 * until the destructor has dropped the skins.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/Atlas.h"

namespace qe {

SkeletonData* SkeletonData::create() {
    auto* data = new SkeletonData();
    // The pool takes over the first reference, so a caller that keeps the data must retain it.
    data->autorelease();
    return data;
}

SkeletonData::~SkeletonData() {
    // Attachments point into the atlas: drop them before it can go.
    skins_.clear();
    releaseAndNull(atlas_);
}

namespace {
template <class Items>
int indexByName(const Items& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}
}  // namespace

int SkeletonData::findBoneIndex(const std::string& name) const { return indexByName(bones_, name); }

int SkeletonData::findSlotIndex(const std::string& name) const { return indexByName(slots_, name); }

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : skins_)
        if (skin->getName() == name) return skin.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations_)
        if (animation->getName() == name) return animation.get();
    return nullptr;
}

// The reference held here is given back in the destructor.
void SkeletonData::setAtlas(Atlas* atlas) { assignRetained(atlas_, atlas); }

}  // namespace qe
