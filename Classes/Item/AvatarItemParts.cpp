/*
 * Turns a part's file name into its slot name and its attachment path by cutting text at the last
 * separator. The creating methods and the string-only ones share the same helpers, so both give
 * equal names for equal input.
 */
#include "Classes/Item/AvatarItemParts.h"

namespace {

// The text before the last `separator`, or all of it when there is none.
std::string_view upToLast(std::string_view text, char separator) {
    // Searching from the end keeps earlier separators: "a_b_c.png" cut at "_" gives "a_b".
    size_t at = text.rfind(separator);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string attachmentNameInFolder(std::string_view partName, std::string_view folder) {
    // Only the extension goes, and the folder must already end in "/": "top_chest.png" in "top/3/"
    // becomes "top/3/top_chest".
    const std::string_view base = upToLast(partName, '.');
    std::string name;
    name.reserve(folder.size() + base.size());
    name.append(folder).append(base);
    return name;
}

}  // namespace

AvatarItemParts* AvatarItemParts::create() {
    auto* part = new AvatarItemParts();
    part->autorelease();
    return part;
}

AvatarItemParts* AvatarItemParts::createWithPartName(std::string_view partName, std::string_view categoryName,
                                                     int subID, bool multiParts) {
    return createInFolder(partName, attachmentFolder(categoryName, subID, multiParts));
}

AvatarItemParts* AvatarItemParts::createInFolder(std::string_view partName, std::string_view folder) {
    AvatarItemParts* part = create();
    // A name without "_" becomes the slot name whole, extension included.
    part->slotName_ = upToLast(partName, '_');
    part->attachmentName_ = attachmentNameInFolder(partName, folder);
    return part;
}

std::string AvatarItemParts::slotNameForPartName(std::string_view partName) {
    return std::string(upToLast(partName, '_'));
}

std::string AvatarItemParts::attachmentNameForPartName(std::string_view partName, std::string_view categoryName,
                                                       int subID, bool multiParts) {
    return attachmentNameInFolder(partName, attachmentFolder(categoryName, subID, multiParts));
}

std::string AvatarItemParts::attachmentFolder(std::string_view categoryName, int subID, bool multiParts) {
    std::string folder(categoryName);
    folder += '/';
    // Category "top" with sub id 3 gives "top/3/" when multi-part, otherwise "top/".
    if (multiParts) folder.append(std::to_string(subID)).append(1, '/');
    return folder;
}
