#pragma once
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace qe {

class Attachment;
class SkeletonData;
class Skin;

// One posable instance of skeleton data: bones with their world transforms, slots with what they
// show, the current skin and draw order, flips, a position and a colour. Retains its data.
class Skeleton {
public:
    explicit Skeleton(SkeletonData* data);
    ~Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    SkeletonData* getData() const { return data_; }
    std::vector<Bone>& getBones() { return bones_; }
    const std::vector<Bone>& getBones() const { return bones_; }
    std::vector<Slot>& getSlots() { return slots_; }
    const std::vector<Slot>& getSlots() const { return slots_; }
    // The slots in the order they are drawn.
    const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }
    // Slot indices, each once; an empty list restores the setup order. A list that is not a
    // permutation of the slots is refused.
    bool setDrawOrder(const std::vector<int>& slotIndices);

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, setup attachments and the setup draw order.
    void setSlotsToSetupPose();

    // Selects a skin by name ("" for none) and gives every slot its setup attachment from it;
    // false (nothing changed) when the data has no such skin.
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return skin_; }
    // The attachment of that name for the slot in the current skin, else in the default skin.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // The slot shows that attachment; an empty name empties the slot. False when the slot or
    // the attachment does not exist (nothing changes then).
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    bool getFlipX() const { return flipX_; }
    bool getFlipY() const { return flipY_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }

    float x = 0, y = 0;
    // Multiplies every slot's colour when drawn (channels 0–1).
    Color4F color{1, 1, 1, 1};

private:
    SkeletonData* data_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace qe
