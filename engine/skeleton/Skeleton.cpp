/*
 * Builds a posable figure from shared skeleton data and keeps its bones, slots, skin and draw
 * order consistent. Construction creates bones, then slots, then applies the slots' setup state
 * and derives world transforms. Later changes to bones, flips or position reach the world
 * transforms only at the next updateWorldTransform() call. Attachments are looked up in the
 * current skin first, then in the default skin.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonData.h"

namespace qe {

Skeleton::Skeleton(SkeletonData* data) {
    assignRetained(data_, data);
    // Reserved up front: bones and slots point at their parents and bones, so the vectors
    // must never move.
    bones_.reserve(data->getBones().size());
    // Parents come before their children in the data, so the parent is already in bones_ when its
    // address is taken.
    for (const BoneData& boneData : data->getBones()) {
        Bone* parent = boneData.parentIndex >= 0 ? &bones_[boneData.parentIndex] : nullptr;
        bones_.emplace_back(boneData, parent);
    }
    slots_.reserve(data->getSlots().size());
    for (const SlotData& slotData : data->getSlots()) slots_.emplace_back(slotData, bones_[slotData.boneIndex]);
    // This also fills drawOrder_ for the first time; skin_ is still null, so setup attachments
    // come from the default skin.
    setSlotsToSetupPose();
    updateWorldTransform();
}

Skeleton::~Skeleton() {
    // Bones and slots refer to the data; let them go first.
    drawOrder_.clear();
    slots_.clear();
    bones_.clear();
    releaseAndNull(data_);
}

bool Skeleton::setDrawOrder(const std::vector<int>& slotIndices) {
    if (slotIndices.empty()) {
        drawOrder_.clear();
        for (Slot& slot : slots_) drawOrder_.push_back(&slot);
        return true;
    }
    if (slotIndices.size() != slots_.size()) return false;
    // With the size already equal, in-range indices without repeats must form a permutation. For
    // three slots, {2, 0, 1} passes, while {2, 0, 0} is refused at the second 0.
    std::vector<bool> seen(slots_.size(), false);
    for (int index : slotIndices) {
        if (index < 0 || size_t(index) >= slots_.size() || seen[index]) return false;
        seen[index] = true;
    }
    // Written only after the whole list has passed, so a refused list leaves the old order intact.
    for (size_t i = 0; i < slotIndices.size(); ++i) drawOrder_[i] = &slots_[slotIndices[i]];
    return true;
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = data_->findBoneIndex(name);
    return index < 0 ? nullptr : &bones_[index];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = data_->findSlotIndex(name);
    return index < 0 ? nullptr : &slots_[index];
}

void Skeleton::updateWorldTransform() {
    // A flip mirrors the whole figure about its origin, so it goes into the root's parent frame.
    float rootA = flipX_ ? -1 : 1, rootD = flipY_ ? -1 : 1;
    // One forward pass is enough because each parent precedes its children. With flipX_ set and x
    // = 100, a root bone at local x = 10 lands at 100 - 10 = 90.
    for (Bone& bone : bones_) {
        if (const Bone* parent = bone.getParent())
            bone.updateWorldTransform(parent->a, parent->b, parent->c, parent->d, parent->worldX, parent->worldY);
        else
            bone.updateWorldTransform(rootA, 0, 0, rootD, x, y);
    }
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    setDrawOrder({});
    for (Slot& slot : slots_) {
        const SlotData& setup = slot.getData();
        slot.color = setup.color;
        slot.setAttachment(setup.attachmentName.empty() ? nullptr : getAttachment(setup.index, setup.attachmentName));
    }
}

// Colours and draw order are kept, but attachments set since the last setup pose are replaced.
bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = data_->findSkin(name);
        if (!skin) return false;
    }
    skin_ = skin;
    for (Slot& slot : slots_) {
        const SlotData& setup = slot.getData();
        slot.setAttachment(setup.attachmentName.empty() ? nullptr : getAttachment(setup.index, setup.attachmentName));
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (skin_) {
        if (const Attachment* attachment = skin_->getAttachment(slotIndex, name)) return attachment;
    }
    const Skin* defaultSkin = data_->getDefaultSkin();
    return defaultSkin ? defaultSkin->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int slotIndex = data_->findSlotIndex(slotName);
    if (slotIndex < 0) return false;
    // Handled before the lookup, so that emptying a slot counts as success rather than as a
    // missing attachment.
    if (attachmentName.empty()) {
        slots_[slotIndex].setAttachment(nullptr);
        return true;
    }
    const Attachment* attachment = getAttachment(slotIndex, attachmentName);
    if (!attachment) return false;
    slots_[slotIndex].setAttachment(attachment);
    return true;
}

}  // namespace qe
