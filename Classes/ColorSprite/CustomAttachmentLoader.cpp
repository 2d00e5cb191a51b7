/*
 * Builds region attachments for the skeleton reader: an attachment's path is looked up in the
 * retained atlas, and the result carries either the region found there or a unit region.
 */
#include "Classes/ColorSprite/CustomAttachmentLoader.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

CustomAttachmentLoader::CustomAttachmentLoader(qe::Atlas* atlas) { qe::assignRetained(atlas_, atlas); }

CustomAttachmentLoader::~CustomAttachmentLoader() { qe::releaseAndNull(atlas_); }

std::unique_ptr<qe::Attachment> CustomAttachmentLoader::newAttachment(const qe::Skin&, qe::AttachmentType type,
                                                                      const std::string& name,
                                                                      const std::string& path) {
    if (type != qe::AttachmentType::Region) {
        setError("unknown attachment type for \"" + name + "\"");
        return nullptr;
    }
    auto attachment = std::make_unique<qe::RegionAttachment>(name, path);
    // The lookup goes by path, not by name, and a null atlas behaves like one that lacks the
    // region: both lead to the unit region instead of an error.
    const qe::AtlasRegion* region = atlas_ ? atlas_->findRegion(path) : nullptr;
    if (region)
        attachment->setRegion(*region);
    else
        attachment->setUnitRegion();
    return attachment;
}

std::unique_ptr<CustomAttachmentLoader> CustomAttachmentLoader_create(qe::Atlas* atlas) {
    return std::make_unique<CustomAttachmentLoader>(atlas);
}
