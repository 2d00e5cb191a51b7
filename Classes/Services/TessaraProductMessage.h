#pragma once
#include "Classes/Services/TessaraProduct.h"
#include "Classes/Services/TessaraTextMessage.h"
#include "engine/base/String.h"

// A delivered product (coins, gems) and how many; the package id is not part of the JSON.
class TessaraProductMessage : public TessaraTextMessage {
    TESSARA_CREATE_FUNCTIONS(TessaraProductMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(TessaraProduct, Product)
    TESSARA_VALUE_PROPERTY(int, Quantity)
    TESSARA_RETAINED_PROPERTY(qe::String, PackageID)

protected:
    TessaraProductMessage() = default;
};
