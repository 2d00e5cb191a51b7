/*
 * Declares an attachment's data as read from JSON.
 */
#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// A file attached to an SDK message.
class TessaraAttachment : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraAttachment)

public:
    bool initWithJson(const char* json) override;

    // Typed as the base Ref because the parsed cargo has no fixed engine type; check what it is
    // before casting.
    TESSARA_RETAINED_PROPERTY(qe::Ref, Cargo)
    TESSARA_RETAINED_PROPERTY(qe::String, Checksum)
    TESSARA_RETAINED_PROPERTY(qe::String, FileName)
    TESSARA_RETAINED_PROPERTY(qe::String, Url)

protected:
    TessaraAttachment() = default;
};
