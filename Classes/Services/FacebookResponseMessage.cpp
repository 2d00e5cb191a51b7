#include "Classes/Services/FacebookResponseMessage.h"

#include "Classes/Services/TessaraJsonReader.h"

bool FacebookResponseMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setResponseDict(TessaraJsonReader::jsonInText(object, "response"));
    // The parent layer travels as JSON text of its own; how it reads does not change this one.
    if (const char* parent = TessaraJsonReader::jsonText(object, "super")) TessaraGenericMessage::initWithJson(parent);
    return true;
}
