/*
 * Reads an update notice from JSON; a missing "critical" member means false, and a missing store
 * URL reads as null.
 */
#include "Classes/Services/TessaraNewAppVersion.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraNewAppVersion::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setIsCriticalUpdate(TessaraJsonReader::boolean(object, "critical"));
    setStoreUrl(TessaraJsonReader::text(object, "storeUrl"));
    return true;
}
