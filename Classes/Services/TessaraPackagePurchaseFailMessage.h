/*
 * Declares the failed purchase event, which retains both of its parts. Either getter can answer
 * null after a successful parse, when that part's text is missing or malformed.
 */
#pragma once
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraObject.h"
#include "Classes/Services/TessaraProductPackage.h"

// A purchase that failed: the package and why.
class TessaraPackagePurchaseFailMessage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraPackagePurchaseFailMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(TessaraProductPackage, Package)
    TESSARA_RETAINED_PROPERTY(TessaraException, Exception)

protected:
    TessaraPackagePurchaseFailMessage() = default;
};
