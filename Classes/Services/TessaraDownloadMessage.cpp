/*
 * Builds a download event from JSON whose entry and exception are themselves JSON texts, each
 * parsed by its own class.
 */
#include "Classes/Services/TessaraDownloadMessage.h"

#include "Classes/Services/TessaraDownloadEntry.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraJsonReader.h"

bool TessaraDownloadMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    // An unusable entry text gives a null entry, yet the message still succeeds.
    setDownloadEntry(TessaraJsonReader::nested<TessaraDownloadEntry>(object, "entry"));
    if (TessaraJsonReader::has(object, "exception"))
        setException(TessaraJsonReader::nested<TessaraException>(object, "exception"));
    setProgress(TessaraJsonReader::integer(object, "progress"));
    return true;
}
