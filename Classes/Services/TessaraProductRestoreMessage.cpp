/*
 * Turns a JSON array into package objects through the shared reader; when no array comes back, the
 * packages already held stay.
 */
#include "Classes/Services/TessaraProductRestoreMessage.h"

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProductPackage.h"

bool TessaraProductRestoreMessage::initWithJson(const char* json) {
    qe::Array* elements = TessaraJsonReader::parseArray(json);
    if (!elements) return false;
    setPackageArray(TessaraJsonReader::messagesFromTexts<TessaraProductPackage>(elements));
    return true;
}
