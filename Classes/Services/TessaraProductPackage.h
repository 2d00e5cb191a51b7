/*
 * Declares a purchasable package that owns its texts, bundles, cargo and store info through
 * retained fields.
 */
#pragma once
#include "Classes/Services/TessaraObject.h"
#include "Classes/Services/TessaraProductPackageAppStoreInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// What the store sells in one purchase: bundles of products with a price.
class TessaraProductPackage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraProductPackage)

public:
    bool initWithJson(const char* json) override;

    // The bundle array is null after create(), but a successful parse leaves at least an empty
    // array.
    TESSARA_RETAINED_PROPERTY(qe::String, PackageID)
    TESSARA_RETAINED_PROPERTY(qe::Array, ProductPackageBundles)
    TESSARA_RETAINED_PROPERTY(qe::String, PackageName)
    TESSARA_RETAINED_PROPERTY(qe::String, Description)
    TESSARA_RETAINED_PROPERTY(qe::String, Price)
    TESSARA_RETAINED_PROPERTY(qe::String, ImageURL)
    TESSARA_VALUE_PROPERTY(bool, Promotion)
    TESSARA_RETAINED_PROPERTY(qe::Ref, Cargo)
    TESSARA_VALUE_PROPERTY(long long, Duration)
    TESSARA_RETAINED_PROPERTY(TessaraProductPackageAppStoreInfo, ProductPackageAppStoreInfo)

protected:
    // Kept from outside callers so that objects come from the create functions, which set up
    // autorelease.
    TessaraProductPackage() = default;
};
