#pragma once
#include <memory>
#include <string>

namespace qe {

class Atlas;
class AttachmentLoader;
class SkeletonData;

// Reads skeleton data from the common JSON skeleton description (bones, slots, skins of region
// attachments, animations). Every attachment is made through the attachment loader. Malformed
// input of any kind is refused with a reason; nothing outside the given text is ever read.
class SkeletonJson {
public:
    // The loader must outlive the reader.
    explicit SkeletonJson(AttachmentLoader& loader);
    // Every attachment a region of this atlas.
    explicit SkeletonJson(Atlas* atlas);
    ~SkeletonJson();
    SkeletonJson(const SkeletonJson&) = delete;
    SkeletonJson& operator=(const SkeletonJson&) = delete;

    // Positions, lengths and sizes are multiplied by it (pictures drawn for another resolution).
    void setScale(float scale) { scale_ = scale; }
    float getScale() const { return scale_; }

    // Autoreleased data, or null with the reason in getError().
    SkeletonData* readSkeletonData(const std::string& json);
    SkeletonData* readSkeletonDataFile(const std::string& path);
    const std::string& getError() const { return error_; }

private:
    std::unique_ptr<AttachmentLoader> ownedLoader_;
    AttachmentLoader* loader_;
    float scale_ = 1;
    std::string error_;
};

}  // namespace qe
