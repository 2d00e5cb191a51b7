/*
 * Stores attachments in a map that owns them; adding under an existing key destroys the attachment
 * held there, invalidating pointers to it.
 */
#include "engine/skeleton/Skin.h"

namespace qe {

void Skin::addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    attachments_[Key(slotIndex, name)] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find(Key(slotIndex, name));
    return it == attachments_.end() ? nullptr : it->second.get();
}

}  // namespace qe
