#pragma once
#include <string>

namespace qe {

enum class AttachmentType { Region, BoundingBox, Mesh };

// Something a slot can show. `name` is the key the skin files it under (what
// setAttachment asks for); `path` is what the picture is looked up by (the atlas region, or the
// image file of a sprite attachment), the same as the name unless the skeleton file says otherwise.
class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentType getType() const { return type_; }
    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }

protected:
    Attachment(AttachmentType type, std::string name, std::string path)
        : type_(type), name_(std::move(name)), path_(std::move(path)) {}

private:
    AttachmentType type_;
    std::string name_;
    std::string path_;
};

}  // namespace qe
