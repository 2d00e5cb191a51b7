/*
 * Declares the object posted for app-state events. Backup, restore and conflict events share this
 * one type, so an observer tells them apart by the notification's name.
 */
#pragma once
#include "Classes/Services/TessaraAppStateConflict.h"
#include "Classes/Services/TessaraException.h"
#include "Classes/Services/TessaraObject.h"
#include "engine/base/String.h"

// An app-state backup or restore result.
class TessaraAppStateMessage : public TessaraObject {
    TESSARA_CREATE_FUNCTIONS(TessaraAppStateMessage)

public:
    bool initWithJson(const char* json) override;

    TESSARA_RETAINED_PROPERTY(qe::String, Owner)
    TESSARA_RETAINED_PROPERTY(TessaraException, Exception)
    TESSARA_RETAINED_PROPERTY(TessaraAppStateConflict, StateConflict)

protected:
    TessaraAppStateMessage() = default;
};
