#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Array.h"

// The packages a restore of earlier purchases gave back.
class TessaraProductRestoreMessage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraProductRestoreMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::Array, PackageArray)

protected:
    TessaraProductRestoreMessage() = default;
};
