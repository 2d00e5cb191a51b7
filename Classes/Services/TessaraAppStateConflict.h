#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

// The cloud copy of the app state that disagrees with the local one.
class TessaraAppStateConflict : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraAppStateConflict)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, DeviceName)
    TESSARA_RETAINED_PROPERTY(qe::Dictionary, Data)
    TESSARA_VALUE_PROPERTY(long, LastModified)
    TESSARA_VALUE_PROPERTY(bool, HasData)

protected:
    TessaraAppStateConflict() = default;
};
