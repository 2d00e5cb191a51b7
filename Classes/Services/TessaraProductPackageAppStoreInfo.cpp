/*
 * Fills a package's store price from JSON; text that yields no object returns false and leaves the
 * price untouched.
 */
#include "Classes/Services/TessaraProductPackageAppStoreInfo.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraProductPackageAppStoreInfo::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setLocalPriceWithCurrency(TessaraJsonReader::text(object, "localPrice"));
    return true;
}
