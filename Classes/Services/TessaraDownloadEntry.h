/*
 * Declares the record for one download, whose texts are retained engine strings that read as null
 * when their JSON member is missing.
 */
#pragma once
#include "Classes/Services/TessaraEnums.h"
#include "Classes/Services/TessaraObject.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

// One file of the SDK's download manager.
class TessaraDownloadEntry : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraDownloadEntry)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, Checksum)
    TESSARA_RETAINED_PROPERTY(qe::String, Url)
    TESSARA_RETAINED_PROPERTY(qe::String, FileName)
    TESSARA_RETAINED_PROPERTY(qe::String, FilePath)
    TESSARA_RETAINED_PROPERTY(qe::String, ContentType)
    TESSARA_VALUE_PROPERTY(bool, IsExpired)
    TESSARA_VALUE_PROPERTY(TESSARA_DOWNLOAD_ENTRY_STATUS, Status)
    TESSARA_RETAINED_PROPERTY(qe::Ref, Cargo)

protected:
    // Not public, so instances come from create() or createWithJson() already autoreleased; retain
    // one to keep it.
    TessaraDownloadEntry() = default;
};
