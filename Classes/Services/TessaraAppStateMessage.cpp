/*
 * Fills an app-state result from JSON text, building the exception and the conflict as message
 * objects of their own from their keys in the same dictionary.
 */
#include "Classes/Services/TessaraAppStateMessage.h"

#include "Classes/Services/TessaraAppStateConflict.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraJsonReader.h"

bool TessaraAppStateMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setOwner(TessaraJsonReader::text(object, "owner"));
    setException(TessaraJsonReader::nested<TessaraException>(object, "exception"));
    setStateConflict(TessaraJsonReader::nested<TessaraAppStateConflict>(object, "conflict"));
    return true;
}
