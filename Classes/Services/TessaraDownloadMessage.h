/*
 * Declares a download event that retains its entry and its exception. Either can be null even
 * after a successful parse, so test each before use.
 */
#pragma once
#include "Classes/Services/TessaraDownloadEntry.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraObject.h"

// A download manager event about one entry.
class TessaraDownloadMessage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraDownloadMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(TessaraDownloadEntry, DownloadEntry)
    TESSARA_RETAINED_PROPERTY(TessaraException, Exception)
    TESSARA_VALUE_PROPERTY(int, Progress)

protected:
    TessaraDownloadMessage() = default;
};
