#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/Attachment.h"

namespace qe {

class Atlas;
class Skin;

// The hook through which the skeleton reader makes attachments: a loader decides what picture an
// attachment of the skeleton file is drawn from. On failure it answers null and says why in
// getError(); the reader then fails with that reason.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;

    // `name` is the key in the skin, `path` what to look the picture up by.
    virtual std::unique_ptr<Attachment> newAttachment(const Skin& skin, AttachmentType type, const std::string& name,
                                                      const std::string& path) = 0;
    // The atlas the attachments refer to, which the skeleton data then keeps alive; may be null.
    virtual Atlas* getAtlas() const { return nullptr; }

    const std::string& getError() const { return error_; }
    void setError(const std::string& error) { error_ = error; }

private:
    std::string error_;
};

}  // namespace qe
