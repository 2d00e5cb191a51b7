/*
 * Rebuilds a failed purchase from JSON, where the package and the exception are each a JSON text
 * parsed by its own class.
 */
#include "Classes/Services/TessaraPackagePurchaseFailMessage.h"

#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProductPackage.h"

bool TessaraPackagePurchaseFailMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setPackage(TessaraJsonReader::nested<TessaraProductPackage>(object, "package"));
    // Set without a presence check, so a missing member stores null.
    setException(TessaraJsonReader::nested<TessaraException>(object, "exception"));
    return true;
}
