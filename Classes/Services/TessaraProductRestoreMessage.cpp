#include "Classes/Services/TessaraProductRestoreMessage.h"

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProductPackage.h"
#include "extensions/JsonHelper/JsonHelper.h"

bool TessaraProductRestoreMessage::initWithJson(const char* json) {
    qe::Array* elements = json ? JsonToArray(json) : nullptr;
    if (!elements) return false;
    setPackageArray(TessaraJsonReader::messagesFromTexts<TessaraProductPackage>(elements));
    return true;
}
