#pragma once
#include "Classes/Services/TessaraAttachment.h"
#include "Classes/Services/TessaraGenericMessage.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

// A message delivered by the SDK (a purchase, a push, a text) with where it came from.
class TessaraMessage : public TessaraGenericMessage {
    TESSARA_CREATE_FUNCTIONS(TessaraMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, Source)
    TESSARA_RETAINED_PROPERTY(TessaraAttachment, Attachment)
    TESSARA_RETAINED_PROPERTY(qe::Dictionary, Data)

protected:
    TessaraMessage() = default;
};
