#include "Classes/Services/TessaraTextMessage.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraTextMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setTextMessage(TessaraJsonReader::text(object, "text"));
    // The parent layer travels as JSON text of its own; how it reads does not change this one.
    if (const char* parent = TessaraJsonReader::jsonText(object, "super")) TessaraMessage::initWithJson(parent);
    return true;
}
