#pragma once
#include "Classes/Services/TessaraObject.h"
#include "engine/base/String.h"

// The network state. The SDK names only the links that are up, so a flag is set by its key being
// there, whatever its value (a member whose value is null counts as absent, as in every message).
class TessaraNetworkStatus : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraNetworkStatus)

public:
    bool initWithJson(const char* json) override;

    TESSARA_VALUE_PROPERTY(bool, IsOnline)
    TESSARA_VALUE_PROPERTY(bool, IsWiFiAvailable)
    TESSARA_VALUE_PROPERTY(bool, IsWWANAvailable)
    TESSARA_RETAINED_PROPERTY(qe::String, Status)

protected:
    TessaraNetworkStatus() = default;
};
