#pragma once
#include "engine/skeleton/AttachmentLoader.h"

namespace qe {

// The plain loader: every attachment is a region of one atlas, and a region the atlas lacks is
// an error. Retains the atlas.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(Atlas* atlas);
    ~AtlasAttachmentLoader() override;
    AtlasAttachmentLoader(const AtlasAttachmentLoader&) = delete;
    AtlasAttachmentLoader& operator=(const AtlasAttachmentLoader&) = delete;

    std::unique_ptr<Attachment> newAttachment(const Skin& skin, AttachmentType type, const std::string& name,
                                              const std::string& path) override;
    Atlas* getAtlas() const override { return atlas_; }

private:
    Atlas* atlas_ = nullptr;
};

}  // namespace qe
