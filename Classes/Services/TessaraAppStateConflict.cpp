/*
 * Fills a conflict object from JSON text. When the text does not parse to an object, it returns
 * false before any property has been touched.
 */
#include "Classes/Services/TessaraAppStateConflict.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraAppStateConflict::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setDeviceName(TessaraJsonReader::text(object, "deviceName"));
    setData(TessaraJsonReader::dictionaryInText(object, "data"));
    setLastModified(static_cast<long>(TessaraJsonReader::decimalText(object, "lastModified")));
    setHasData(TessaraJsonReader::boolean(object, "hasData"));
    return true;
}
