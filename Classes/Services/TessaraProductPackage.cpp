/*
 * Reads a store package from JSON, building its bundles and store info through their own classes.
 * Only an outer text that is not an object makes it fail.
 */
#include "Classes/Services/TessaraProductPackage.h"

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProductPackageAppStoreInfo.h"
#include "Classes/Services/TessaraProductPackageBundle.h"

bool TessaraProductPackage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setPackageID(TessaraJsonReader::text(object, "packageid"));
    // Each bundle is a JSON text of its own; without the key the package has no bundles.
    auto* bundleTexts = qe::as<qe::Array>(TessaraJsonReader::member(object, "bundles"));
    // Elements that are not strings or do not parse are dropped, so three texts with one malformed
    // give two bundles.
    setProductPackageBundles(TessaraJsonReader::messagesFromTexts<TessaraProductPackageBundle>(bundleTexts));
    setPackageName(TessaraJsonReader::text(object, "name"));
    setDescription(TessaraJsonReader::text(object, "description"));
    // Kept as text; a price sent as a JSON number reads as null.
    setPrice(TessaraJsonReader::text(object, "price"));
    setImageURL(TessaraJsonReader::text(object, "imageurl"));
    setPromotion(TessaraJsonReader::boolean(object, "isPromotion"));
    setCargo(TessaraJsonReader::jsonInText(object, "cargo"));
    // Read at 64 bits, so it is not clamped to the int range.
    setDuration(TessaraJsonReader::integer64(object, "duration"));
    setProductPackageAppStoreInfo(TessaraJsonReader::nested<TessaraProductPackageAppStoreInfo>(object, "info"));
    return true;
}
