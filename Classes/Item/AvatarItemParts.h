#pragma once
#include <string>
#include <string_view>

#include "engine/base/Ref.h"

// One skeleton part of an avatar item: the slot it is drawn in and the relative picture path
// (without extension) that serves as the slot's attachment name.
class AvatarItemParts : public qe::Ref {
public:
    static AvatarItemParts* create();
    // Derives both names from a catalogue part file name such as "top_chest.png": the slot is
    // the name up to its last "_", the picture is the name up to its last "." placed under the
    // category folder, and under the sub id folder for multi-part categories.
    static AvatarItemParts* createWithPartName(std::string_view partName, std::string_view categoryName, int subID,
                                               bool multiParts);
    // The same with the item's folder already made (attachmentFolder), for a reader building the
    // parts of many items.
    static AvatarItemParts* createInFolder(std::string_view partName, std::string_view folder);

    static std::string slotNameForPartName(std::string_view partName);
    static std::string attachmentNameForPartName(std::string_view partName, std::string_view categoryName, int subID,
                                                 bool multiParts);
    // "<category>/<sub id>/" for multi-part categories, "<category>/" for the others.
    static std::string attachmentFolder(std::string_view categoryName, int subID, bool multiParts);

    const std::string& getSlotName() const { return slotName_; }
    void setSlotName(const std::string& name) { slotName_ = name; }
    const std::string& getAttachmentName() const { return attachmentName_; }
    void setAttachmentName(const std::string& name) { attachmentName_ = name; }

private:
    AvatarItemParts() = default;
    std::string slotName_;
    std::string attachmentName_;
};
