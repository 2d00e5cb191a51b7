/*
 * Makes region attachments by looking up their path in one retained atlas, answering null with a
 * reason set when the type or the region doesn't fit.
 */
#include "engine/skeleton/AtlasAttachmentLoader.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

namespace qe {

AtlasAttachmentLoader::AtlasAttachmentLoader(Atlas* atlas) { assignRetained(atlas_, atlas); }

AtlasAttachmentLoader::~AtlasAttachmentLoader() { releaseAndNull(atlas_); }

std::unique_ptr<Attachment> AtlasAttachmentLoader::newAttachment(const Skin&, AttachmentType type,
                                                                 const std::string& name, const std::string& path) {
    if (type != AttachmentType::Region) {
        setError("unknown attachment type for \"" + name + "\"");
        return nullptr;
    }
    // A null atlas ends in the same "region not found" error as a missing name.
    const AtlasRegion* region = atlas_ ? atlas_->findRegion(path) : nullptr;
    if (!region) {
        setError("region not found in atlas: \"" + path + "\"");
        return nullptr;
    }
    auto attachment = std::make_unique<RegionAttachment>(name, path);
    // Corner offsets stay zero until updateOffset() runs, after the placement is filled in.
    attachment->setRegion(*region);
    return attachment;
}

}  // namespace qe
