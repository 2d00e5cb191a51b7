#pragma once
#include "Classes/Services/TessaraGenericMessage.h"
#include "engine/base/Ref.h"

// A Facebook graph or dialog answer: the network's response (as parsed) over the generic part.
class FacebookResponseMessage : public TessaraGenericMessage {
    TESSARA_CREATE_FUNCTIONS(FacebookResponseMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::Ref, ResponseDict)

protected:
    FacebookResponseMessage() = default;
};
