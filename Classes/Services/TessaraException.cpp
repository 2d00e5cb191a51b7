/*
 * Makes exceptions from two native strings or from a JSON text; neither way sets the type, which
 * starts at 0.
 */
#include "Classes/Services/TessaraException.h"

#include "Classes/Services/TessaraJsonReader.h"

// The result is autoreleased, so a caller that stores it must retain it.
TessaraException* TessaraException::createWithError(const std::string& name, const std::string& description) {
    TessaraException* exception = create();
    exception->setName(qe::String::create(name));
    exception->setDescription(qe::String::create(description));
    return exception;
}

bool TessaraException::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setName(TessaraJsonReader::text(object, "name"));
    setDescription(TessaraJsonReader::text(object, "description"));
    return true;
}
