#include "Classes/Services/TessaraProductMessage.h"

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProduct.h"

bool TessaraProductMessage::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setProduct(TessaraJsonReader::nested<TessaraProduct>(object, "product"));
    setQuantity(TessaraJsonReader::integer(object, "qty"));
    // The parent layer travels as JSON text of its own; how it reads does not change this one.
    if (const char* parent = TessaraJsonReader::jsonText(object, "super")) TessaraTextMessage::initWithJson(parent);
    return true;
}
