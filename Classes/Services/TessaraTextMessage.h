#pragma once
#include "Classes/Services/TessaraMessage.h"
#include "engine/base/String.h"

// A message with a text for the player.
class TessaraTextMessage : public TessaraMessage {
    TESSARA_CREATE_FUNCTIONS(TessaraTextMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, TextMessage)

protected:
    TessaraTextMessage() = default;
};
