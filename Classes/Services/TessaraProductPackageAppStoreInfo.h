#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/String.h"

// The store's own view of a package: its price in the player's currency.
class TessaraProductPackageAppStoreInfo : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraProductPackageAppStoreInfo)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, LocalPriceWithCurrency)

protected:
    TessaraProductPackageAppStoreInfo() = default;
};
