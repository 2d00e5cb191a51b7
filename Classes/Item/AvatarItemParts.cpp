#include "Classes/Item/AvatarItemParts.h"

#include "engine/base/String.h"

namespace {

// The text before the last `separator`, or all of it when there is none.
std::string upToLast(const std::string& text, char separator) {
    size_t at = text.rfind(separator);
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

AvatarItemParts* AvatarItemParts::create() {
    auto* part = new AvatarItemParts();
    part->autorelease();
    return part;
}

AvatarItemParts* AvatarItemParts::createWithPartName(const std::string& partName, const std::string& categoryName,
                                                     int subID, bool multiParts) {
    AvatarItemParts* part = create();
    part->slotName_ = slotNameForPartName(partName);
    part->attachmentName_ = attachmentNameForPartName(partName, categoryName, subID, multiParts);
    return part;
}

std::string AvatarItemParts::slotNameForPartName(const std::string& partName) { return upToLast(partName, '_'); }

std::string AvatarItemParts::attachmentNameForPartName(const std::string& partName, const std::string& categoryName,
                                                       int subID, bool multiParts) {
    std::string base = upToLast(partName, '.');
    if (multiParts) return qe::stringWithFormat("%s/%d/%s", categoryName.c_str(), subID, base.c_str());
    return qe::stringWithFormat("%s/%s", categoryName.c_str(), base.c_str());
}
