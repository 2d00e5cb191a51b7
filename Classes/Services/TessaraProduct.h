/*
 * Declares a product record with retained texts and cargo, plus a plain integer type that starts
 * at 0 in an object made by create().
 */
#pragma once
#include "Classes/Services/TessaraEnums.h"
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// A store product: the game knows "Coins" and "Cash" (gems).
class TessaraProduct : public TessaraObject {
    // This macro ends in a private section, so the access label after it must stay.
    TESSARA_CREATE_FUNCTIONS(TessaraProduct)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, ProductID)
    TESSARA_VALUE_PROPERTY(TESSARA_PRODUCT_TYPE, Type)
    TESSARA_RETAINED_PROPERTY(qe::String, ImageURL)
    TESSARA_RETAINED_PROPERTY(qe::String, ProductName)
    TESSARA_RETAINED_PROPERTY(qe::String, Description)
    TESSARA_RETAINED_PROPERTY(qe::Ref, Cargo)

protected:
    TessaraProduct() = default;
};
