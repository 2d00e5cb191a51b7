#pragma once
#include <string>

#include "Classes/Services/TessaraEnums.h"
#include "Classes/Services/TessaraObject.h"
#include "engine/base/String.h"

// An SDK failure. Its type is not in the JSON: the entry point that posts it may set it.
class TessaraException : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraException)

public:
    bool initWithJson(const char* json) override;
    static TessaraException* createWithError(const std::string& name, const std::string& description);

    TESSARA_RETAINED_PROPERTY(qe::String, Name)
    TESSARA_RETAINED_PROPERTY(qe::String, Description)
    TESSARA_VALUE_PROPERTY(TESSARA_EXCEPTION_TYPE, Type)

protected:
    TessaraException() = default;
};
