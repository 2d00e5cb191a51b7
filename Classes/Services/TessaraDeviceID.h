/*
 * Holds the identifiers read from one JSON answer of the SDK, which TessaraCaller::getDeviceID()
 * requests. The properties are filled together by initWithJson, and the object-typed ones are
 * declared as retained.
 */
#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

// The device's identifiers as the SDK knows them (the IDFA ones exist only on the other platform).
class TessaraDeviceID : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraDeviceID)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::Dictionary, Dictionary)
    TESSARA_RETAINED_PROPERTY(qe::String, InstallID)
    TESSARA_RETAINED_PROPERTY(qe::String, Odin1)
    TESSARA_RETAINED_PROPERTY(qe::String, OpenUDID)
    TESSARA_RETAINED_PROPERTY(qe::String, MacAddress)
    TESSARA_RETAINED_PROPERTY(qe::String, IDFA)
    TESSARA_VALUE_PROPERTY(int, IDFATrack)
    TESSARA_RETAINED_PROPERTY(qe::String, IDFV)
    TESSARA_RETAINED_PROPERTY(qe::String, AndroidID)
    TESSARA_RETAINED_PROPERTY(qe::String, SerialNo)
    TESSARA_RETAINED_PROPERTY(qe::String, TelephonyDeviceID)

protected:
    // Not public, so outside code goes through the create functions instead of building an object
    // with no identifiers read.
    TessaraDeviceID() = default;
};
