#pragma once
#include "engine/base/Types.h"
#include "engine/skeleton/SlotData.h"

namespace qe {

class Attachment;
class Bone;

// A slot of a skeleton instance: the attachment it shows now (or none) and its colour.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : color(data.color), data_(data), bone_(bone) {}

    const SlotData& getData() const { return data_; }
    Bone& getBone() const { return bone_; }
    const Attachment* getAttachment() const { return attachment_; }
    void setAttachment(const Attachment* attachment) { attachment_ = attachment; }

    Color4F color;

private:
    const SlotData& data_;
    Bone& bone_;
    const Attachment* attachment_ = nullptr;
};

}  // namespace qe
