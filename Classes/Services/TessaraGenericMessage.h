#pragma once
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Ref.h"

// The answer of most SDK operations: the caller's cargo (the JSON it sent, as parsed) and, when
// the SDK failed, its exception.
class TessaraGenericMessage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraGenericMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::Ref, Cargo)
    TESSARA_RETAINED_PROPERTY(TessaraException, TessaraException)

protected:
    TessaraGenericMessage() = default;
};
