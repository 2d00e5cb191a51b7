/*
 * Reads a store product from JSON; a missing text reads as null and a missing type as 0, and
 * neither makes the parse fail.
 */
#include "Classes/Services/TessaraProduct.h"

#include "Classes/Services/TessaraJsonReader.h"

bool TessaraProduct::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setProductID(TessaraJsonReader::text(object, "productid"));
    setType(TessaraJsonReader::integer(object, "type"));
    setImageURL(TessaraJsonReader::text(object, "imageurl"));
    setProductName(TessaraJsonReader::text(object, "name"));
    setDescription(TessaraJsonReader::text(object, "description"));
    // Parsed from a string member, so its kind may be a dictionary or an array.
    setCargo(TessaraJsonReader::jsonInText(object, "cargo"));
    return true;
}
