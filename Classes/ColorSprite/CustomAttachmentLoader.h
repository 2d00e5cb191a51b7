#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/AttachmentLoader.h"

namespace qe {
class Atlas;
}  // namespace qe

// The avatar's attachment loader. Body parts are packed in the skeleton's atlas, but clothes,
// hair and make-up are separate pictures recoloured one by one, so an attachment the atlas lacks
// is not an error: it becomes a sprite attachment (no atlas page, a unit region), whose quad is
// the attachment's own placement and which the skeleton node draws from its own image file.
// Retains the atlas.
class CustomAttachmentLoader : public qe::AttachmentLoader {
public:
    explicit CustomAttachmentLoader(qe::Atlas* atlas);
    ~CustomAttachmentLoader() override;
    CustomAttachmentLoader(const CustomAttachmentLoader&) = delete;
    CustomAttachmentLoader& operator=(const CustomAttachmentLoader&) = delete;

    // Region attachments only; any other type is refused as unknown.
    std::unique_ptr<qe::Attachment> newAttachment(const qe::Skin& skin, qe::AttachmentType type,
                                                  const std::string& name, const std::string& path) override;
    qe::Atlas* getAtlas() const override { return atlas_; }

private:
    qe::Atlas* atlas_ = nullptr;
};

// A loader bound to the atlas.
std::unique_ptr<CustomAttachmentLoader> CustomAttachmentLoader_create(qe::Atlas* atlas);
