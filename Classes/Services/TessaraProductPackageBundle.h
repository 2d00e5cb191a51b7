/*
 * Pairs a product with a count, both filled by one initWithJson call; the product is a retained
 * property, the count a plain value.
 */
#pragma once
#include "Classes/Services/TessaraObject.h"
#include "Classes/Services/TessaraProduct.h"

// A quantity of one product inside a package.
class TessaraProductPackageBundle : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraProductPackageBundle)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(TessaraProduct, Product)
    TESSARA_VALUE_PROPERTY(int, Quantity)

protected:
    TessaraProductPackageBundle() = default;
};
