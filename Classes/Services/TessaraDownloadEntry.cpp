/*
 * Fills a download entry from one JSON text. It parses before it sets, so a text that is not an
 * object returns false with no field touched.
 */
#include "Classes/Services/TessaraDownloadEntry.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraDownloadEntry::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setChecksum(TessaraJsonReader::text(object, "checksum"));
    setUrl(TessaraJsonReader::text(object, "url"));
    setFileName(TessaraJsonReader::text(object, "fileName"));
    setFilePath(TessaraJsonReader::text(object, "filePath"));
    setContentType(TessaraJsonReader::text(object, "contentType"));
    setIsExpired(TessaraJsonReader::boolean(object, "isExpired"));
    setStatus(TessaraJsonReader::integer(object, "status"));
    // Cargo is JSON inside a string and gets a second parse; an object placed here directly reads
    // as null.
    setCargo(TessaraJsonReader::jsonInText(object, "cargo"));
    return true;
}
