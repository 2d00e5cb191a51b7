#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace qe {

// A named set of attachments, filed per slot under the name the slot asks for. The skin owns them.
class Skin {
public:
    using Key = std::pair<int, std::string>;  // slot index, attachment name

    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }

    void addAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    // Null when the skin has nothing of that name for the slot.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const std::map<Key, std::unique_ptr<Attachment>>& getAttachments() const { return attachments_; }

private:
    std::string name_;
    std::map<Key, std::unique_ptr<Attachment>> attachments_;
};

}  // namespace qe
