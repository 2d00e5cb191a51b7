/*
 * Fills an attachment from JSON text: the cargo is kept as parsed JSON, the checksum, file name
 * and URL as plain strings.
 */
#include "Classes/Services/TessaraAttachment.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraAttachment::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setCargo(TessaraJsonReader::jsonInText(object, "cargo"));
    setChecksum(TessaraJsonReader::text(object, "checksum"));
    setFileName(TessaraJsonReader::text(object, "fileName"));
    setUrl(TessaraJsonReader::text(object, "url"));
    return true;
}
