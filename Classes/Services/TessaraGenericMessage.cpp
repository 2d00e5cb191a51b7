/*
 * Reads an SDK answer, parsing the cargo and the exception from JSON texts nested in the outer
 * one.
 */
#include "Classes/Services/TessaraGenericMessage.h"

#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraJsonReader.h"

bool TessaraGenericMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setCargo(TessaraJsonReader::jsonInText(object, "cargo"));
    // Without this key, an exception set earlier stays in place.
    if (TessaraJsonReader::has(object, "exception"))
        setTessaraException(TessaraJsonReader::nested<TessaraException>(object, "exception"));
    return true;
}
