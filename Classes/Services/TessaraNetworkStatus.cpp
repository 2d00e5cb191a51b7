/*
 * Turns the presence of link keys into flags, so "isWifi": false still sets its flag, while a
 * missing or null member clears it.
 */
#include "Classes/Services/TessaraNetworkStatus.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraNetworkStatus::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setIsOnline(TessaraJsonReader::has(object, "isOnline"));
    setIsWiFiAvailable(TessaraJsonReader::has(object, "isWifi"));
    setIsWWANAvailable(TessaraJsonReader::has(object, "isWWAN"));
    setStatus(TessaraJsonReader::text(object, "status"));
    return true;
}
