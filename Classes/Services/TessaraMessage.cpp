#include "Classes/Services/TessaraMessage.h"

#include "Classes/Services/TessaraAttachment.h"
#include "Classes/Services/TessaraJsonReader.h"

bool TessaraMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setSource(TessaraJsonReader::text(object, "source"));
    setAttachment(TessaraJsonReader::nested<TessaraAttachment>(object, "attachment"));
    setData(TessaraJsonReader::dictionaryInText(object, "data"));
    // The parent layer travels as JSON text of its own; how it reads does not change this one.
    if (const char* parent = TessaraJsonReader::jsonText(object, "super")) TessaraGenericMessage::initWithJson(parent);
    return true;
}
