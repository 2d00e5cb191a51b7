/*
 * Fills a device id object from the SDK's JSON text: the text is parsed once, then each known key
 * is copied into its property.
 */
#include "Classes/Services/TessaraDeviceID.h"

#include "Classes/Services/TessaraJsonReader.h"

// Fails before touching any property when the text is not a JSON object. IDFA, IDFATrack and IDFV
// are not set here.
bool TessaraDeviceID::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setDictionary(TessaraJsonReader::dictionaryInText(object, "dictionary"));
    setInstallID(TessaraJsonReader::text(object, "installID"));
    setOdin1(TessaraJsonReader::text(object, "odin1"));
    setOpenUDID(TessaraJsonReader::text(object, "openudid"));
    setMacAddress(TessaraJsonReader::text(object, "macAddress"));
    setAndroidID(TessaraJsonReader::text(object, "androidID"));
    setSerialNo(TessaraJsonReader::text(object, "serialNo"));
    setTelephonyDeviceID(TessaraJsonReader::text(object, "telephonyDeviceID"));
    return true;
}
