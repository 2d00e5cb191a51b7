#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/String.h"

// A newer version of the game in the store.
class TessaraNewAppVersion : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraNewAppVersion)

public:
    bool initWithJson(const char* json) override;

    TESSARA_VALUE_PROPERTY(bool, IsCriticalUpdate)
    TESSARA_RETAINED_PROPERTY(qe::String, StoreUrl)

protected:
    TessaraNewAppVersion() = default;
};
